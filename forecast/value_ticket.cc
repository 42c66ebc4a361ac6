#include "forecast/value_ticket.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace kanaboshi {
namespace {

constexpr int kMarkSets = static_cast<int>(kMarkSetOrder.size());

// Coefficients of x^0, x^1, x^2 of a polynomial truncated to two errors.
using Polynomial = std::array<double, kPrizeClasses>;

Polynomial Times(const Polynomial& a, double right, double wrong) {
  return {a[0] * right, a[1] * right + a[0] * wrong, a[2] * right + a[1] * wrong};
}

Polynomial LargerEach(const Polynomial& a, const Polynomial& b) {
  return {std::max(a[0], b[0]), std::max(a[1], b[1]), std::max(a[2], b[2])};
}

// The walk over the outcomes that leave at most two matches uncovered, as
// TicketReturn walks them, keeping each class apart.
class ClassWalk {
 public:
  ClassWalk(const PoolsRoundInput& input, const TicketMarkSets& ticket)
      : input_(input), ticket_(ticket), prizes_(PrizeClassesOf(input)), n_(OtherLines(input)) {}

  std::array<double, kPrizeClasses> Return() {
    From(0, 1, {1, 0, 0}, {1, 0, 0}, 0);
    return sum_;
  }

 private:
  using Lines = std::array<int64_t, kPrizeClasses>;

  void From(int match, double chance, const Polynomial& q, const Lines& lines, int uncovered) {
    if (match == kPoolsMatches) {
      for (int c = 0; c < kPrizeClasses; ++c) {
        if (lines[c] > 0) sum_[c] += chance * ExpectedTakings(lines[c], n_ * q[c], prizes_[c]);
      }
      return;
    }
    const MarkSet marks = ticket_[match];
    const int64_t count = std::popcount(marks);
    for (int o = 0; o < kOutcomes; ++o) {
      const bool covered = (marks >> o & 1) != 0;
      if (!covered && uncovered == 2) continue;
      const double right = input_.s[match][o];
      // Covered: one mark is right and the others wrong; uncovered: all wrong.
      const int64_t keep = covered ? 1 : 0;
      const int64_t shift = covered ? count - 1 : count;
      const Lines next = {lines[0] * keep, lines[1] * keep + lines[0] * shift,
                          lines[2] * keep + lines[1] * shift};
      From(match + 1, chance * input_.p[match][o], Times(q, right, 1 - right), next,
           uncovered + (covered ? 0 : 1));
    }
  }

  const PoolsRoundInput& input_;
  const TicketMarkSets& ticket_;
  const std::array<PrizeClass, kPrizeClasses> prizes_;
  const double n_;
  std::array<double, kPrizeClasses> sum_{};
};

// One bound on a ticket's return from class c: scale times the coefficient
// of x^c (or, `cumulative`, the coefficients up to x^c) of the product over
// the matches of (right + x wrong) of the match's mark set.
struct BoundFamily {
  int prize_class = 0;
  bool cumulative = false;
  double scale = 0;
  std::array<std::array<double, kMarkSets>, kPoolsMatches> right{};
  std::array<std::array<double, kMarkSets>, kPoolsMatches> wrong{};
};

// A bound on each line's value of class c: scale times the sum over the
// outcomes at c errors of the product of right(l_i) where the line is right
// and wrong(w_i) where the outcome leaves it. Summed over a ticket's lines it
// is a product of sums over each match's marks.
template <typename Right, typename Wrong>
BoundFamily LineFamily(int c, double scale, Right right, Wrong wrong) {
  BoundFamily f;
  f.prize_class = c;
  f.scale = scale;
  for (int i = 0; i < kPoolsMatches; ++i) {
    for (int j = 0; j < kMarkSets; ++j) {
      for (int o = 0; o < kOutcomes; ++o) {
        if ((kMarkSetOrder[j] >> o & 1) == 0) continue;
        f.right[i][j] += right(i, o);
        for (int x = 0; x < kOutcomes; ++x) f.wrong[i][j] += x == o ? 0 : wrong(i, x);
      }
    }
  }
  return f;
}

double Covered(const OutcomeProbabilities& p, MarkSet marks) {
  double sum = 0;
  for (int o = 0; o < kOutcomes; ++o) sum += (marks >> o & 1) != 0 ? p[o] : 0;
  return sum;
}

// The bounds: a class pays a ticket at most its pool, and only when the
// outcome leaves at most c matches uncovered; a line takes of a pool at most
// the cap times its chance of the class, and, with mu others' winners
// expected, at most pool min(1, 1 / mu) <= pool mu^-t for 0 <= t <= 1, mu
// at least the single term of q_c with the errors where the outcome leaves
// the line, and, for c > 0, C(13, c) times the geometric mean of q_c's
// terms.
std::vector<BoundFamily> BoundFamilies(const PoolsRoundInput& input) {
  const auto prizes = PrizeClassesOf(input);
  const double n = OtherLines(input);
  const auto& p = input.p;
  const auto& s = input.s;
  constexpr std::array<double, 4> kExponents = {0.25, 0.5, 0.75, 1};
  // Sets of c errors among 13 matches, and how many of them hold a match.
  constexpr std::array<double, kPrizeClasses> kErrorSets = {1, 13, 78};
  constexpr std::array<double, kPrizeClasses> kSetsWith = {0, 1, 12};
  std::vector<BoundFamily> families;
  for (int c = 0; c < kPrizeClasses; ++c) {
    const double pool = prizes[c].pool;
    BoundFamily covered;
    covered.prize_class = c;
    covered.cumulative = true;
    covered.scale = pool;
    for (int i = 0; i < kPoolsMatches; ++i) {
      for (int j = 0; j < kMarkSets; ++j) {
        covered.right[i][j] = Covered(p[i], kMarkSetOrder[j]);
        covered.wrong[i][j] = 1 - covered.right[i][j];
      }
    }
    families.push_back(covered);
    const auto chance = [&](int i, int o) { return p[i][o]; };
    families.push_back(
        LineFamily(c, prizes[c].cap ? std::min(pool, *prizes[c].cap) : pool, chance, chance));
    if (!(n > 0)) continue;
    for (double t : kExponents) {
      families.push_back(LineFamily(
          c, pool * std::pow(n, -t), [&](int i, int o) { return p[i][o] * std::pow(s[i][o], -t); },
          [&](int i, int o) { return p[i][o] * std::pow(1 - s[i][o], -t); }));
      if (c == 0) continue;
      const double sets = kErrorSets[c];
      const double with = kSetsWith[c];
      const auto mean = [&, t](int i, int o) {
        const double log_sigma =
            (with * std::log1p(-s[i][o]) + (sets - with) * std::log(s[i][o])) / sets;
        return p[i][o] * std::exp(-t * log_sigma);
      };
      families.push_back(LineFamily(c, pool * std::pow(n * sets, -t), mean, mean));
    }
  }
  return families;
}

// The ticket of `marks` and what it expects of each class.
ValueTicket Valued(const TicketMarkSets& marks, const std::array<double, kPrizeClasses>& by_class) {
  ValueTicket ticket;
  ticket.marks = marks;
  ticket.lines = TicketLineCount(marks);
  ticket.cost = ticket.lines * static_cast<int64_t>(kYenPerLine);
  ticket.expected_by_class = by_class;
  ticket.expected_return = by_class[0] + by_class[1] + by_class[2];
  ticket.expected_net = ticket.expected_return - static_cast<double>(ticket.cost);
  ticket.return_per_100 = ticket.expected_return / static_cast<double>(ticket.cost) * kYenPerLine;
  return ticket;
}

// Objectives this close to the best count as equal to it.
constexpr double kEqualObjective = 1e-9;
// Bounds that agree within rounding still count as reaching the best.
constexpr double kBoundSlack = 1e-12;

double ReachOf(double best) { return best - kEqualObjective * std::abs(best); }

class ValueTicketSearch {
 public:
  ValueTicketSearch(const PoolsRoundInput& input, int64_t most_lines, Objective objective,
                    SearchLimit limit, const MarkChoices& choices)
      : input_(input),
        choices_(choices),
        most_lines_(most_lines),
        per_line_cost_(objective == Objective::kNet ? kYenPerLine : 0),
        limit_(limit),
        families_(BoundFamilies(input)) {
    for (int64_t threes = 1; threes <= most_lines_; threes *= 3) {
      for (int64_t count = threes; count <= most_lines_; count *= 2) counts_.push_back(count);
    }
    std::sort(counts_.begin(), counts_.end());
    OpenCompletions();
  }

  std::optional<ValueTicket> Run() {
    const std::optional<TicketMarkSets> start = ClimbedTicket();
    if (!start) return std::nullopt;
    Consider(*start);
    ticket_.fill(0);
    Fixed fixed(families_.size(), {1, 0, 0});
    From(0, fixed, 1);
    return Answer();
  }

 private:
  using Fixed = std::vector<Polynomial>;  // one a family
  struct Candidate {
    TicketMarkSets marks;
    int64_t lines;
    std::array<double, kPrizeClasses> by_class;
    double objective;
  };

  bool Allowed(int match, int j) const { return (choices_[match] >> j & 1) != 0; }

  int CountIndex(int64_t count) const {
    return static_cast<int>(std::lower_bound(counts_.begin(), counts_.end(), count) -
                            counts_.begin());
  }

  // open_[k][m][f]: for each family, the largest coefficients of the
  // product over matches k on among the completions of exactly counts_[m]
  // lines, each coefficient on its own.
  void OpenCompletions() {
    const size_t families = families_.size();
    open_.assign(kPoolsMatches + 1, std::vector<std::optional<Fixed>>(counts_.size()));
    open_[kPoolsMatches][0] = Fixed(families, {1, 0, 0});
    for (int k = kPoolsMatches - 1; k >= 0; --k) {
      for (size_t m = 0; m < counts_.size(); ++m) {
        for (int j = 0; j < kMarkSets; ++j) {
          const int64_t marks = std::popcount(kMarkSetOrder[j]);
          if (!Allowed(k, j) || counts_[m] % marks != 0) continue;
          const auto& rest = open_[k + 1][CountIndex(counts_[m] / marks)];
          if (!rest) continue;
          Fixed product(families);
          for (size_t f = 0; f < families; ++f) {
            product[f] = Times((*rest)[f], families_[f].right[k][j], families_[f].wrong[k][j]);
          }
          auto& open = open_[k][m];
          if (!open) {
            open = product;
            continue;
          }
          for (size_t f = 0; f < families; ++f) (*open)[f] = LargerEach((*open)[f], product[f]);
        }
      }
    }
  }

  Fixed Fixing(const Fixed& fixed, int match, int j) const {
    Fixed next(fixed.size());
    for (size_t f = 0; f < families_.size(); ++f) {
      next[f] = Times(fixed[f], families_[f].right[match][j], families_[f].wrong[match][j]);
    }
    return next;
  }

  // The highest objective any completion of the matches before `open_from`
  // may reach, over the numbers of lines the budget leaves.
  double Bound(int open_from, const Fixed& fixed, int64_t lines) const {
    double highest = -std::numeric_limits<double>::infinity();
    for (size_t m = 0; m < counts_.size() && lines * counts_[m] <= most_lines_; ++m) {
      const auto& open = open_[open_from][m];
      if (!open) continue;
      std::array<double, kPrizeClasses> least;
      least.fill(std::numeric_limits<double>::infinity());
      for (size_t f = 0; f < families_.size(); ++f) {
        const BoundFamily& family = families_[f];
        const int c = family.prize_class;
        const Polynomial& a = fixed[f];
        const Polynomial& b = (*open)[f];
        const std::array<double, kPrizeClasses> coefficient = {
            a[0] * b[0], a[0] * b[1] + a[1] * b[0], a[0] * b[2] + a[1] * b[1] + a[2] * b[0]};
        double value = coefficient[c];
        if (family.cumulative) {
          for (int e = 0; e < c; ++e) value += coefficient[e];
        }
        least[c] = std::min(least[c], family.scale * value);
      }
      const double cost = per_line_cost_ * static_cast<double>(lines * counts_[m]);
      highest = std::max(highest, least[0] + least[1] + least[2] - cost);
    }
    return highest;
  }

  bool Stopped() const { return limit_.stop && limit_.stop(); }

  bool CanReach(double bound) const {
    return bound + kBoundSlack * std::abs(bound) >= ReachOf(best_);
  }

  // Every mark set in order, so that tickets of equal objective and cost are
  // met first to last.
  void From(int match, const Fixed& fixed, int64_t lines) {
    ++nodes_;
    for (int j = 0; j < kMarkSets; ++j) {
      const int64_t next_lines = lines * std::popcount(kMarkSetOrder[j]);
      if (!Allowed(match, j) || next_lines > most_lines_) continue;
      const Fixed next = Fixing(fixed, match, j);
      const double bound = Bound(match + 1, next, next_lines);
      if (!CanReach(bound)) continue;
      ticket_[match] = kMarkSetOrder[j];
      if (nodes_ >= limit_.nodes || Stopped()) {
        unsearched_ = std::max(unsearched_, bound);
      } else if (match + 1 == kPoolsMatches) {
        ++nodes_;
        Consider(ticket_);
      } else {
        From(match + 1, next, next_lines);
      }
    }
  }

  double ObjectiveOf(const std::array<double, kPrizeClasses>& by_class, int64_t lines) const {
    return by_class[0] + by_class[1] + by_class[2] - per_line_cost_ * static_cast<double>(lines);
  }

  void Consider(const TicketMarkSets& marks) {
    const int64_t lines = TicketLineCount(marks);
    const auto by_class = TicketReturnByClass(input_, marks);
    const double objective = ObjectiveOf(by_class, lines);
    if (objective < ReachOf(best_)) return;
    best_ = std::max(best_, objective);
    candidates_.push_back({marks, lines, by_class, objective});
    // Those left behind by a better ticket go, now and then, not every time.
    if (candidates_.size() > 2 * kept_) {
      std::erase_if(candidates_, [&](const Candidate& c) { return c.objective < ReachOf(best_); });
      kept_ = std::max<size_t>(candidates_.size(), 16);
    }
  }

  // A good ticket to start from, whose objective prunes from the start: the
  // best line where the choices allow it, else each match's first choice of
  // the fewest marks; then while one raises the objective the best change of
  // one match's marks that the choices and the budget allow. Nothing when
  // even the cheapest ticket is over the budget.
  std::optional<TicketMarkSets> ClimbedTicket() const {
    const RoundOutcome line = BestLine(input_);
    TicketMarkSets ticket{};
    for (int i = 0; i < kPoolsMatches; ++i) {
      const auto mark = static_cast<MarkSet>(1 << line[i]);
      for (int j = 0; j < kMarkSets; ++j) {
        const MarkSet marks = kMarkSetOrder[j];
        const bool fewer = ticket[i] == 0 || std::popcount(marks) < std::popcount(ticket[i]);
        if (Allowed(i, j) && (marks == mark || (ticket[i] != mark && fewer))) ticket[i] = marks;
      }
    }
    if (std::find(ticket.begin(), ticket.end(), 0) != ticket.end()) return std::nullopt;
    if (TicketLineCount(ticket) > most_lines_) return std::nullopt;
    double objective = ObjectiveOf(TicketReturnByClass(input_, ticket), TicketLineCount(ticket));
    for (bool raised = true; raised;) {
      raised = false;
      TicketMarkSets best_change = ticket;
      for (int i = 0; i < kPoolsMatches; ++i) {
        for (int j = 0; j < kMarkSets; ++j) {
          TicketMarkSets changed = ticket;
          changed[i] = kMarkSetOrder[j];
          const int64_t lines = TicketLineCount(changed);
          if (!Allowed(i, j) || changed[i] == ticket[i] || lines > most_lines_) continue;
          const double changed_objective = ObjectiveOf(TicketReturnByClass(input_, changed), lines);
          if (changed_objective > objective) {
            objective = changed_objective, best_change = changed, raised = true;
          }
        }
      }
      ticket = best_change;
    }
    return ticket;
  }

  // The position of a ticket in the order of ties: fewer lines, then the
  // earlier mark set on the first match that differs.
  static bool Before(const Candidate& a, const Candidate& b) {
    if (a.lines != b.lines) return a.lines < b.lines;
    const auto rank = [](MarkSet marks) {
      return std::find(kMarkSetOrder.begin(), kMarkSetOrder.end(), marks) - kMarkSetOrder.begin();
    };
    for (int i = 0; i < kPoolsMatches; ++i) {
      if (a.marks[i] != b.marks[i]) return rank(a.marks[i]) < rank(b.marks[i]);
    }
    return false;
  }

  ValueTicket Answer() const {
    const Candidate* chosen = nullptr;
    for (const Candidate& c : candidates_) {
      if (c.objective < ReachOf(best_)) continue;
      if (chosen == nullptr || Before(c, *chosen)) chosen = &c;
    }
    ValueTicket answer = Valued(chosen->marks, chosen->by_class);
    answer.proved = unsearched_ == -std::numeric_limits<double>::infinity();
    answer.bound = std::max(best_, unsearched_);
    answer.nodes = nodes_;
    return answer;
  }

  const PoolsRoundInput& input_;
  const MarkChoices choices_;
  const int64_t most_lines_;
  const double per_line_cost_;
  const SearchLimit limit_;
  const std::vector<BoundFamily> families_;
  std::vector<int64_t> counts_;  // the numbers of lines a ticket may have, 2^a 3^b
  std::vector<std::vector<std::optional<Fixed>>> open_;
  TicketMarkSets ticket_{};
  double best_ = -std::numeric_limits<double>::infinity();
  double unsearched_ = -std::numeric_limits<double>::infinity();
  int64_t nodes_ = 0;
  std::vector<Candidate> candidates_;
  size_t kept_ = 16;
};

ValueTicket LineTicket(const PoolsRoundInput& input, const RoundOutcome& line) {
  TicketMarkSets marks{};
  for (int i = 0; i < kPoolsMatches; ++i) marks[i] = static_cast<MarkSet>(1 << line[i]);
  ValueTicket ticket = Valued(marks, TicketReturnByClass(input, marks));
  ticket.proved = true;
  ticket.bound = ticket.expected_net;
  return ticket;
}

}  // namespace

Ticket TicketOfMarks(const RoundProbabilities& p, const TicketMarkSets& marks) {
  static constexpr std::array<char, kOutcomes> kDigits = {'1', '0', '2'};
  Ticket ticket;
  Polynomial misses = {1, 0, 0};
  for (int i = 0; i < kPoolsMatches; ++i) {
    for (int o = 0; o < kOutcomes; ++o) {
      if ((marks[i] >> o & 1) != 0) ticket.marks[i] += kDigits[o];
    }
    const double covered = Covered(p[i], marks[i]);
    misses = Times(misses, covered, 1 - covered);
  }
  ticket.combinations = TicketLineCount(marks);
  ticket.cost = ticket.combinations * static_cast<int64_t>(kYenPerLine);
  ticket.p13 = misses[0];
  ticket.p12plus = misses[0] + misses[1];
  ticket.p11plus = misses[0] + misses[1] + misses[2];
  return ticket;
}

std::array<double, kPrizeClasses> TicketReturnByClass(const PoolsRoundInput& input,
                                                      const TicketMarkSets& ticket) {
  return ClassWalk(input, ticket).Return();
}

std::optional<ValueTicket> BestValueTicket(const PoolsRoundInput& input, int64_t budget,
                                           Objective objective, SearchLimit limit,
                                           const MarkChoices& choices) {
  if (!IsTicketBudget(budget)) return std::nullopt;
  const int64_t most_lines = budget / static_cast<int64_t>(kYenPerLine);
  // A ticket's net is at most the sum of its lines' nets: when no line is
  // worth its cost the best line is the best ticket, with no search.
  if (objective == Objective::kNet && choices == kAnyTicket) {
    const RoundOutcome line = BestLine(input);
    if (LineValue(input, line) <= kYenPerLine) return LineTicket(input, line);
  }
  return ValueTicketSearch(input, most_lines, objective, limit, choices).Run();
}

}  // namespace kanaboshi
