#include "forecast/value_ticket.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "forecast/line_values.h"

namespace kanaboshi {
namespace {

constexpr int kMarkSets = static_cast<int>(kMarkSetOrder.size());

// Coefficients of x^0, x^1, x^2 of a polynomial truncated to two errors.
using Polynomial = std::array<double, kPrizeClasses>;

Polynomial Times(const Polynomial& a, double right, double wrong) {
  return {a[0] * right, a[1] * right + a[0] * wrong, a[2] * right + a[1] * wrong};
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

double Covered(const OutcomeProbabilities& p, MarkSet marks) {
  double sum = 0;
  for (int o = 0; o < kOutcomes; ++o) sum += (marks >> o & 1) != 0 ? p[o] : 0;
  return sum;
}

// 3^k.
int32_t PowerOfThree(int k) {
  int32_t power = 1;
  while (k-- > 0) power *= kOutcomes;
  return power;
}

// A ticket that fixes the marks of its first k matches holds, for each of
// their combinations, the lines that begin with it and end with one common
// completion of m lines. Of lines with given values from match `first` on
// (one a completion of matches `first` to 13), those of a partial line are
// worth at most what they would be worth had every partial line a
// completion of its own, the best: over the next match's marks, the sum
// over them of the same bound one match on, at m over the number of marks.
// For each depth k from `first` on and partial line of matches `first` to
// k, that bound at each number of lines a ticket may have.
class CompletionBounds {
 public:
  CompletionBounds(std::vector<double> leaves, int first, const std::vector<int64_t>& counts,
                   const MarkChoices& choices) {
    constexpr double kNone = -std::numeric_limits<double>::infinity();
    int32_t partials = static_cast<int32_t>(leaves.size());
    sums_[kPoolsMatches] = std::move(leaves);
    widths_[kPoolsMatches] = 1;
    int64_t lines_after = 1;
    for (int depth = kPoolsMatches - 1; depth >= first; --depth) {
      partials /= kOutcomes;
      lines_after *= kOutcomes;
      const size_t width = static_cast<size_t>(
          std::upper_bound(counts.begin(), counts.end(), lines_after) - counts.begin());
      widths_[depth] = width;
      std::vector<double>& sums = sums_[depth];
      sums.assign(static_cast<size_t>(partials) * width, kNone);
      for (size_t m = 0; m < width; ++m) {
        for (int j = 0; j < kMarkSets; ++j) {
          const int64_t marks = std::popcount(kMarkSetOrder[j]);
          if ((choices[depth] >> j & 1) == 0 || counts[m] % marks != 0) continue;
          const auto rest = static_cast<size_t>(
              std::lower_bound(counts.begin(), counts.end(), counts[m] / marks) - counts.begin());
          if (rest >= widths_[depth + 1]) continue;
          for (int32_t p = 0; p < partials; ++p) {
            double sum = 0;
            for (int o = 0; o < kOutcomes; ++o) {
              if ((kMarkSetOrder[j] >> o & 1) != 0) sum += Of(depth + 1, p * kOutcomes + o)[rest];
            }
            double& best = sums[static_cast<size_t>(p) * width + m];
            best = std::max(best, sum);
          }
        }
      }
    }
  }

  // How many of the counts a partial line to match `depth` has bounds for.
  size_t Width(int depth) const { return widths_[depth]; }

  // The bounds of the partial line `partial` to match `depth`, one a count:
  // minus infinity for a count no completion has.
  const double* Of(int depth, int32_t partial) const {
    return &sums_[depth][static_cast<size_t>(partial) * widths_[depth]];
  }

 private:
  std::array<std::vector<double>, kPoolsMatches + 1> sums_;
  std::array<size_t, kPoolsMatches + 1> widths_{};
};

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
// Sums of line values in another order than a ticket's return adds them.
constexpr double kSumSlack = 1e-12;
// The most line values a bound sums for its partial lines' common endings.
constexpr int64_t kCommonWork = int64_t{1} << 14;

double ReachOf(double best) { return best - kEqualObjective * std::abs(best); }

class ValueTicketSearch {
 public:
  ValueTicketSearch(const PoolsRoundInput& input, const std::vector<double>& values,
                    int64_t most_lines, Objective objective, SearchLimit limit,
                    const MarkChoices& choices)
      : input_(input),
        values_(values),
        best_line_(FirstBestLine(values)),
        choices_(choices),
        most_lines_(most_lines),
        per_line_cost_(objective == Objective::kNet ? kYenPerLine : 0),
        limit_(limit) {
    for (int64_t threes = 1; threes <= most_lines_; threes *= 3) {
      for (int64_t count = threes; count <= most_lines_; count *= 2) counts_.push_back(count);
    }
    std::sort(counts_.begin(), counts_.end());
    completions_.emplace(values, 0, counts_, choices_);
  }

  std::optional<ValueTicket> Run() {
    const std::optional<TicketMarkSets> start = ClimbedTicket();
    if (!start) return std::nullopt;
    Consider(*start);
    ticket_.fill(0);
    From(0, {0});
    return Answer();
  }

 private:
  struct Candidate {
    TicketMarkSets marks;
    int64_t lines;
    std::array<double, kPrizeClasses> by_class;
    double objective;
  };

  bool Allowed(int match, int j) const { return (choices_[match] >> j & 1) != 0; }

  // For each number of lines of a completion of matches `open_from` on, at
  // most what the partial lines' lines are worth with it. Where the
  // partial lines' endings are few, the bounds of the endings' values summed
  // over the partial lines, which share their completion; else the sum of
  // each partial line's own bounds.
  std::vector<double> CompletionsWorth(int open_from, const std::vector<int32_t>& partials) const {
    const int32_t endings = PowerOfThree(kPoolsMatches - open_from);
    const auto lines = static_cast<int64_t>(partials.size());
    if (lines * endings <= kCommonWork) {
      std::vector<double> common(static_cast<size_t>(endings), 0);
      for (int32_t partial : partials) {
        const double* lines_of = &values_[static_cast<size_t>(partial) * endings];
        for (int32_t e = 0; e < endings; ++e) common[e] += lines_of[e];
      }
      const CompletionBounds shared(std::move(common), open_from, counts_, choices_);
      const double* sums = shared.Of(open_from, 0);
      return std::vector<double>(sums, sums + shared.Width(open_from));
    }
    const size_t width = completions_->Width(open_from);
    std::vector<double> sum(width, 0);
    for (int32_t partial : partials) {
      const double* sums = completions_->Of(open_from, partial);
      for (size_t m = 0; m < width && lines * counts_[m] <= most_lines_; ++m) sum[m] += sums[m];
    }
    return sum;
  }

  // The partial lines one match longer, each followed by each of `marks`.
  static std::vector<int32_t> Extended(const std::vector<int32_t>& partials, MarkSet marks) {
    std::vector<int32_t> next;
    next.reserve(partials.size() * static_cast<size_t>(std::popcount(marks)));
    for (int32_t partial : partials) {
      for (int o = 0; o < kOutcomes; ++o) {
        if ((marks >> o & 1) != 0) next.push_back(partial * kOutcomes + o);
      }
    }
    return next;
  }

  // The highest objective any completion of the matches before `open_from`
  // may reach, over the numbers of lines the budget leaves.
  double Bound(int open_from, const std::vector<int32_t>& partials) const {
    const auto lines = static_cast<int64_t>(partials.size());
    const std::vector<double> worth = CompletionsWorth(open_from, partials);
    double highest = -std::numeric_limits<double>::infinity();
    for (size_t m = 0; m < worth.size() && lines * counts_[m] <= most_lines_; ++m) {
      const double cost = per_line_cost_ * static_cast<double>(lines * counts_[m]);
      highest = std::max(highest, worth[m] * (1 + kSumSlack) - cost);
    }
    return highest;
  }

  bool CanReach(double bound) const {
    return bound + kBoundSlack * std::abs(bound) >= ReachOf(best_);
  }

  struct Branch {
    int j;
    double bound;
    std::vector<int32_t> partials;
  };

  // The mark sets of `match` from the highest bound down, so that good
  // tickets come early and prune the rest; the order of ties is the
  // answer's to keep, among every ticket within reach of the best.
  void From(int match, const std::vector<int32_t>& partials) {
    ++nodes_;
    std::vector<Branch> branches;
    for (int j = 0; j < kMarkSets; ++j) {
      const auto next_lines =
          static_cast<int64_t>(partials.size()) * std::popcount(kMarkSetOrder[j]);
      if (!Allowed(match, j) || next_lines > most_lines_) continue;
      std::vector<int32_t> next_partials = Extended(partials, kMarkSetOrder[j]);
      const double bound = Bound(match + 1, next_partials);
      if (CanReach(bound)) branches.push_back({j, bound, std::move(next_partials)});
    }
    std::stable_sort(branches.begin(), branches.end(),
                     [](const Branch& a, const Branch& b) { return a.bound > b.bound; });
    for (const Branch& branch : branches) {
      if (!CanReach(branch.bound)) continue;
      ticket_[match] = kMarkSetOrder[branch.j];
      if (nodes_ >= limit_.nodes) {
        unsearched_ = std::max(unsearched_, branch.bound);
      } else if (match + 1 == kPoolsMatches) {
        ++nodes_;
        Consider(ticket_);
      } else {
        From(match + 1, branch.partials);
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
    const RoundOutcome& line = best_line_;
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
  const std::vector<double>& values_;
  const RoundOutcome best_line_;
  const MarkChoices choices_;
  const int64_t most_lines_;
  const double per_line_cost_;
  const SearchLimit limit_;
  std::vector<int64_t> counts_;  // the numbers of lines a ticket may have, 2^a 3^b
  std::optional<CompletionBounds> completions_;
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
  const std::vector<double> values = LineValues(input);
  if (objective == Objective::kNet && choices == kAnyTicket) {
    const RoundOutcome line = FirstBestLine(values);
    if (LineValue(input, line) <= kYenPerLine) return LineTicket(input, line);
  }
  return ValueTicketSearch(input, values, most_lines, objective, limit, choices).Run();
}

}  // namespace kanaboshi
