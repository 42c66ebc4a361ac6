// Walk-forward forecasts: every round forecast only from the rounds before it.
//
// For round r and window W (0: no limit), the training rounds are those from
// max(32, r - W) to r - 1. The ratings in force for r are the ratings file's
// or, refit, the ratings refit from the decided matches of r's training
// rounds. The training matches of r are the decided matches of its training
// rounds that have a rating difference, each with the difference that was in
// force for its own round, so that no forecast ever rests on its own result.
#ifndef KANABOSHI_FORECAST_WALK_FORWARD_H_
#define KANABOSHI_FORECAST_WALK_FORWARD_H_

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "data/format/rating_table.h"
#include "data/format/round_card.h"
#include "forecast/outcome_model.h"
#include "predict/prediction.h"

namespace kanaboshi {

enum class RatingsInForce { kFile, kRefit };

struct ForecastOptions {
  RatingsInForce ratings = RatingsInForce::kFile;
  int32_t window = 0;  // training rounds before each round; 0: all from 32
};

struct MatchForecast {
  // (home base + home bonus) - away base; nothing when a side's team has no
  // line in the ratings.
  std::optional<int64_t> difference;
  OutcomeProbabilities p{};
  bool from_model = false;  // false: the round's base rates
};

struct RoundForecast {
  int32_t round = 0;
  int64_t training_matches = 0;
  ModelFit fit;
  OutcomeProbabilities base_rates{};
  MatchRatings ratings;  // the two sides' ratings in force, for the rule of the levels
  std::array<MatchForecast, round_card_format::kMatches> matches;
};

// Forecasts every round of `rounds` (consecutive, from 32, as the run reads
// them), in order. Throws the conversion error of a rating that a playing
// team needs, as the run does.
std::vector<RoundForecast> ForecastRounds(const RatingTable& ratings,
                                          std::span<const RoundCard> rounds,
                                          const ForecastOptions& options);

// The rounds of a data folder and their forecasts.
struct WalkForward {
  std::vector<RoundCard> rounds;  // from 32, as the run reads them
  std::vector<RoundForecast> forecasts;
};

// Finishes a change that a killed writer left, reads the ratings and the
// rounds of `folder` through the run's readers and forecasts every round.
// Throws the errors of reading the files, as the run reports them.
WalkForward WalkForwardOnFile(const std::filesystem::path& folder, const ForecastOptions& options);

// The first round with at least 100 training matches, where a model can
// first be fitted; nothing when no round has that many.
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
