// Walk-forward forecasts: every round forecast only from what was known
// before it.
//
// For round r and window W (0: no limit), the training rounds are those from
// max(32, r - W) to r - 1. With the ratings file (`file`) or the ratings
// refit from the decided matches of r's training rounds (`refit`), the
// training matches of r are the decided matches of its training rounds that
// have a rating difference, each with the difference that was in force for
// its own round, so that no forecast ever rests on its own result. The
// league models (`elo`, `goals`) learn instead from the league's matches
// dated before r's date (see league_models.h).
#ifndef KANABOSHI_FORECAST_WALK_FORWARD_H_
#define KANABOSHI_FORECAST_WALK_FORWARD_H_

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/format/rating_table.h"
#include "data/format/round_card.h"
#include "forecast/league_history.h"
#include "forecast/outcome_model.h"
#include "predict/prediction.h"

namespace kanaboshi {

enum class RatingsInForce { kFile, kRefit, kElo, kGoals };

// Whether the forecasts come from the league's matches rather than the cards.
inline bool IsLeagueModel(RatingsInForce ratings) {
  return ratings == RatingsInForce::kElo || ratings == RatingsInForce::kGoals;
}

struct ForecastOptions {
  RatingsInForce ratings = RatingsInForce::kFile;
  int32_t window = 0;  // training rounds before each round; 0: all from 32
};

struct MatchForecast {
  // What the model reads of the two sides: (home base + home bonus) - away
  // base, nothing when a side's team has no line in the ratings; with `elo`
  // the home side's Elo rating less the away side's; with `goals` the
  // expected goals of the home side less the away side's, nothing without a
  // model.
  std::optional<double> difference;
  OutcomeProbabilities p{};
  bool from_model = false;  // false: the round's base rates
};

// The fitted numbers of the goals model that hold for every team.
struct GoalsSummary {
  double mu = 0;    // log of the expected goals of an average side away
  double home = 0;  // what playing at home adds to it
  double rho = 0;   // the correction of the low scores 0-0, 1-0, 0-1 and 1-1
};

struct RoundForecast {
  int32_t round = 0;
  int64_t training_matches = 0;
  // `reason` for every model; `model` the ordered logit of file, refit and
  // elo.
  ModelFit fit;
  std::optional<GoalsSummary> goals;  // the goals model's fit
  // What a match without a model gets: the shares of the training matches
  // with one added to each count.
  OutcomeProbabilities base_rates{};
  // The yardstick of the scores, the same for every model: the base rates of
  // the decided card matches of the training rounds.
  OutcomeProbabilities card_base_rates{};
  MatchRatings ratings;  // the two sides' ratings in force, for the rule of the levels
  std::array<MatchForecast, round_card_format::kMatches> matches;
};

// Forecasts every round of `rounds` (consecutive, from 32, as the run reads
// them), in order; the league models from `league`, none without it. Throws
// the conversion error of a rating that a playing team needs, as the run
// does.
std::vector<RoundForecast> ForecastRounds(const RatingTable& ratings,
                                          std::span<const RoundCard> rounds,
                                          const ForecastOptions& options,
                                          const LeagueHistory* league = nullptr);

// The rounds of a data folder and their forecasts.
struct WalkForward {
  std::vector<RoundCard> rounds;  // from 32, as the run reads them
  std::vector<RoundForecast> forecasts;
};

// Finishes a change that a killed writer left, reads the ratings and the
// rounds of `folder` through the run's readers (and, for a league model,
// League.csv and Pools.csv) and forecasts every round. Throws the errors of
// reading the files, as the run reports them.
WalkForward WalkForwardOnFile(const std::filesystem::path& folder, const ForecastOptions& options);

// Why the league models (elo, goals) cannot forecast from the files of
// `folder`: the message that League.csv is missing, or that Pools.csv has no
// date of round `round` (of any round when nothing), Shift-JIS. Nothing when
// they can; a Pools.csv that cannot be read is left for the forecast itself
// to report.
std::optional<std::string> LeagueModelsUnavailable(const std::filesystem::path& folder,
                                                   std::optional<int32_t> round);

// The first round with at least 100 training matches (of the cards or the
// league, as the model learns), where a model can first be fitted; nothing
// when no round has that many.
std::optional<int32_t> FirstTrainedRound(std::span<const RoundForecast> forecasts);

struct RoundRange {
  int32_t from = 0;
  int32_t to = 0;
};

// The rounds the checks score unless told others: from the first round with
// 100 training matches to the last on file. Empty (`from` after `to`) when
// no round has that many, or no round is on file.
RoundRange DefaultScoredRange(const WalkForward& walk);

}  // namespace kanaboshi

#endif  // KANABOSHI_FORECAST_WALK_FORWARD_H_
