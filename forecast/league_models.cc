#include "forecast/league_models.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/format/str_to_int.h"
#include "forecast/goals_model.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

struct DatedRound {
  size_t index = 0;  // in the rounds and their forecasts
  int32_t day = 0;
};

// The rounds that have a date, by date (one date in round order), which is
// the order in which the league's history reaches them. The others get the
// forecast of a round without a date on the way.
std::vector<DatedRound> RoundsByDate(std::span<const RoundCard> rounds, const LeagueHistory& league,
                                     std::span<RoundForecast> forecasts) {
  std::vector<DatedRound> dated;
  for (size_t r = 0; r < rounds.size(); ++r) {
    if (const auto day = league.RoundDay(rounds[r].round)) {
      dated.push_back({r, *day});
    } else {
      forecasts[r].fit.reason = NoModelReason::kNoDate;
    }
  }
  std::stable_sort(dated.begin(), dated.end(),
                   [](const DatedRound& a, const DatedRound& b) { return a.day < b.day; });
  return dated;
}

// The first match that a round on `day` trains on: none older than
// `oldest_days` (0: no limit) nor, with a window, than its 7 W days.
size_t FirstTrainingMatch(const LeagueHistory& league, int32_t day, int32_t window,
                          int32_t oldest_days) {
  int32_t days = oldest_days;
  if (window > 0) {
    const int32_t window_days = kDaysPerWindowRound * window;
    days = days > 0 ? std::min(days, window_days) : window_days;
  }
  return days > 0 ? league.FirstOnOrAfter(day - days) : 0;
}

// A round's model-less forecast: every match gets the base rates.
void GiveBaseRates(RoundForecast* forecast) {
  for (MatchForecast& match : forecast->matches) {
    match.p = forecast->base_rates;
    match.from_model = false;
    match.difference.reset();
  }
}

// Where each team's Elo rating starts: by its base on the ratings file (the
// later slot of a name given twice), else at the lowest of those starts.
class EloStarts {
 public:
  explicit EloStarts(const RatingTable& ratings) {
    std::map<std::string, int32_t, std::less<>> bases;
    for (const TeamRating& rating : ratings) {
      if (!rating.name.empty()) bases[std::string(rating.name)] = StrToInt(rating.base_points);
    }
    if (bases.empty()) return;
    double sum = 0;
    for (const auto& entry : bases) sum += entry.second;
    const double mean = sum / static_cast<double>(bases.size());
    lowest_ = std::numeric_limits<double>::infinity();
    for (const auto& [name, base] : bases) {
      const double start = kEloStart + kEloPointsPerBase * (base - mean);
      starts_.emplace(name, start);
      lowest_ = std::min(lowest_, start);
    }
  }

  double Of(std::string_view name) const {
    const auto found = starts_.find(name);
    return found == starts_.end() ? lowest_ : found->second;
  }

 private:
  std::map<std::string, double, std::less<>> starts_;
  double lowest_ = kEloStart;
};

// What a match's outcome scores for the home side.
double EloScore(OutcomeIndex outcome) {
  if (outcome == kHomeWinIndex) return 1;
  return outcome == kDrawIndex ? 0.5 : 0;
}

// The Elo ratings of the league's teams, played forward match by match, with
// the difference each match was played at.
class EloLadder {
 public:
  EloLadder(const LeagueHistory& league, const EloStarts& starts)
      : matches_(league.matches()), starts_(starts) {
    for (int32_t team = 0; team < league.teams(); ++team) {
      ratings_.push_back(starts.Of(league.NameOf(team)));
    }
    differences_.reserve(matches_.size());
  }

  // Plays every match before `end` that is not played yet.
  void PlayUntil(size_t end) {
    while (differences_.size() < end) {
      const PlayedMatch& match = matches_[differences_.size()];
      const double d = ratings_[match.home] - ratings_[match.away];
      const double expected = 1 / (1 + std::pow(10.0, -d / kEloScale));
      const double change = kEloK * (EloScore(match.outcome()) - expected);
      ratings_[match.home] += change;
      ratings_[match.away] -= change;
      differences_.push_back(d);
    }
  }

  double DifferenceOf(size_t match) const { return differences_[match]; }

  // A card team's rating: its league team's, else its start.
  double RatingOf(const LeagueHistory& league, std::string_view card_name) const {
    const int32_t team = league.TeamNumber(card_name);
    return team >= 0 ? ratings_[team] : starts_.Of(card_name);
  }

 private:
  std::span<const PlayedMatch> matches_;
  const EloStarts& starts_;
  std::vector<double> ratings_;      // by team number
  std::vector<double> differences_;  // by match, of those played
};

void ForecastElo(const RatingTable& ratings, std::span<const RoundCard> rounds,
                 const LeagueHistory& league, int32_t window, std::span<RoundForecast> forecasts) {
  const EloStarts starts(ratings);
  EloLadder ladder(league, starts);
  const std::span<const PlayedMatch> matches = league.matches();
  TrainingSet training;
  size_t first = 0, end = 0;  // the training matches, as the rounds move on
  std::optional<OrderedLogit> previous;
  for (const DatedRound& dated : RoundsByDate(rounds, league, forecasts)) {
    const size_t round_end = league.FirstOnOrAfter(dated.day);
    ladder.PlayUntil(round_end);
    for (; end < round_end; ++end) training.Add(ladder.DifferenceOf(end), matches[end].outcome());
    const size_t round_first = FirstTrainingMatch(league, dated.day, window, 0);
    for (; first < round_first; ++first) {
      training.Remove(ladder.DifferenceOf(first), matches[first].outcome());
    }
    RoundForecast& forecast = forecasts[dated.index];
    forecast.training_matches = training.matches();
    forecast.base_rates = BaseRates(training.totals());
    forecast.fit = FitOrderedLogit(training, previous);
    if (forecast.fit.model) previous = forecast.fit.model;
    const RoundCard& card = rounds[dated.index];
    for (size_t k = 0; k < f::kMatches; ++k) {
      MatchForecast& match = forecast.matches[k];
      const double d =
          ladder.RatingOf(league, card.home[k]) - ladder.RatingOf(league, card.away[k]);
      match.difference = d;
      match.from_model = forecast.fit.model.has_value();
      match.p = match.from_model ? forecast.fit.model->Probabilities(d) : forecast.base_rates;
    }
  }
}

// The goals model's training matches of a round on `day`, each weighted by
// its age.
std::vector<GoalsMatch> GoalsTraining(std::span<const PlayedMatch> matches, int32_t day) {
  std::vector<GoalsMatch> training;
  training.reserve(matches.size());
  for (const PlayedMatch& m : matches) {
    const double age = day - m.day;
    training.push_back(
        {m.home, m.away, m.home_goals, m.away_goals, std::pow(0.5, age / kGoalsHalfLifeDays)});
  }
  return training;
}

OutcomeCounts CountOutcomes(std::span<const PlayedMatch> matches) {
  OutcomeCounts counts{};
  for (const PlayedMatch& m : matches) ++counts[m.outcome()];
  return counts;
}

// Why the training matches of a round cannot be fitted, before trying.
NoModelReason ReasonBeforeFit(const OutcomeCounts& counts, int64_t matches) {
  if (matches < kMinTrainingMatches) return NoModelReason::kTooFewMatches;
  if (std::ranges::find(counts, 0) != counts.end()) return NoModelReason::kOutcomeMissing;
  return NoModelReason::kNone;
}

void ForecastGoals(std::span<const RoundCard> rounds, const LeagueHistory& league, int32_t window,
                   std::span<RoundForecast> forecasts) {
  const std::span<const PlayedMatch> matches = league.matches();
  std::optional<GoalsModel> previous;
  for (const DatedRound& dated : RoundsByDate(rounds, league, forecasts)) {
    const size_t first = FirstTrainingMatch(league, dated.day, window, kGoalsOldestDays);
    const auto training = matches.subspan(first, league.FirstOnOrAfter(dated.day) - first);
    RoundForecast& forecast = forecasts[dated.index];
    const OutcomeCounts counts = CountOutcomes(training);
    forecast.training_matches = static_cast<int64_t>(training.size());
    forecast.base_rates = BaseRates(counts);
    GiveBaseRates(&forecast);
    forecast.fit.reason = ReasonBeforeFit(counts, forecast.training_matches);
    if (forecast.fit.reason != NoModelReason::kNone) continue;
    GoalsFit fit = FitGoalsModel(GoalsTraining(training, dated.day), league.teams(),
                                 previous ? &*previous : nullptr);
    forecast.fit.reason = fit.reason;
    forecast.fit.iterations = fit.iterations;
    if (!fit.model) continue;
    previous = std::move(fit.model);
    forecast.goals = GoalsSummary{previous->mu, previous->home, previous->rho};
    const RoundCard& card = rounds[dated.index];
    for (size_t k = 0; k < f::kMatches; ++k) {
      const int32_t home = league.TeamNumber(card.home[k]);
      const int32_t away = league.TeamNumber(card.away[k]);
      const std::optional<OutcomeProbabilities> p = previous->Probabilities(home, away);
      if (!p) continue;
      MatchForecast& match = forecast.matches[k];
      const ExpectedGoals goals = previous->Expected(home, away);
      match.difference = goals.home - goals.away;
      match.p = *p;
      match.from_model = true;
    }
  }
}

}  // namespace

void ForecastFromLeague(const RatingTable& ratings, std::span<const RoundCard> rounds,
                        const LeagueHistory& league, const ForecastOptions& options,
                        std::span<RoundForecast> forecasts) {
  for (RoundForecast& forecast : forecasts) {
    forecast.training_matches = 0;
    forecast.fit = {};
    forecast.goals.reset();
    forecast.base_rates = BaseRates({});
    GiveBaseRates(&forecast);
  }
  if (options.ratings == RatingsInForce::kElo) {
    ForecastElo(ratings, rounds, league, options.window, forecasts);
  } else if (options.ratings == RatingsInForce::kGoals) {
    ForecastGoals(rounds, league, options.window, forecasts);
  }
}

}  // namespace kanaboshi
