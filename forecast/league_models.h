// The league models: forecasts of a round from every league match dated
// before the round's date (Pools.csv), not only from the cards.
//
// The training matches of round r, dated d, are the played matches dated
// before d; with window W > 0 only those dated d - 7 W or later. Fewer than
// 100, or without a home win, a draw or an away win among them, or a fit
// that fails: the round's matches get the base rates of those matches. A
// round without a date has no training matches and a third each.
//
// elo: each team of the ratings file starts at 1500 + 5 x (its base - the
//   mean base of the file's teams), a team not on it at the lowest of those
//   starts. Every match in date order moves both sides by 30 (s - e), with
//   e = 1 / (1 + 10^(-d / 400)) for d = R_home - R_away before it and s = 1,
//   1/2 or 0 for a home win, draw or away win. The ordered logit of
//   outcome_model.h is fitted to the training matches' d and outcomes and
//   applied to d of the ratings as they stand on the round's date.
// goals: the score model of goals_model.h, fitted to the training matches
//   at most 1,920 days old, each weighted 0.5^(age / 240) by its age in days
//   on the round's date, from the previous round's fit.
#ifndef KANABOSHI_FORECAST_LEAGUE_MODELS_H_
#define KANABOSHI_FORECAST_LEAGUE_MODELS_H_

#include <cstdint>
#include <span>

#include "data/format/rating_table.h"
#include "data/format/round_card.h"
#include "forecast/league_history.h"
#include "forecast/walk_forward.h"

namespace kanaboshi {

inline constexpr double kEloStart = 1500;
inline constexpr double kEloPointsPerBase = 5;
inline constexpr double kEloK = 30;
inline constexpr double kEloScale = 400;
inline constexpr int32_t kDaysPerWindowRound = 7;
inline constexpr double kGoalsHalfLifeDays = 240;
inline constexpr int32_t kGoalsOldestDays = 1920;

// The league model's part of each forecast of `rounds` (training matches,
// fit, base rates and the matches' chances) into `forecasts`, which hold the
// same rounds in the same order. Throws the conversion error of a base of
// the ratings file that Elo's starts need.
void ForecastFromLeague(const RatingTable& ratings, std::span<const RoundCard> rounds,
                        const LeagueHistory& league, const ForecastOptions& options,
                        std::span<RoundForecast> forecasts);

}  // namespace kanaboshi

#endif  // KANABOSHI_FORECAST_LEAGUE_MODELS_H_
