// The league's played matches as the league models learn from them: by day,
// each team a number, and the day of each round that Pools.csv dates.
#ifndef KANABOSHI_FORECAST_LEAGUE_HISTORY_H_
#define KANABOSHI_FORECAST_LEAGUE_HISTORY_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/csv/league_csv.h"
#include "data/csv/pools_csv.h"
#include "forecast/outcome_model.h"

namespace kanaboshi {

struct PlayedMatch {
  int32_t day = 0;   // CalendarDate::DayNumber
  int32_t home = 0;  // team numbers of LeagueHistory
  int32_t away = 0;
  int32_t home_goals = 0;
  int32_t away_goals = 0;

  OutcomeIndex outcome() const;
};

// The matches of a league table that have a score.
class LeagueHistory {
 public:
  LeagueHistory() = default;
  LeagueHistory(const LeagueTable& league, std::span<const PoolsRound> pools);

  // By day; the matches of one day in the order of the table.
  std::span<const PlayedMatch> matches() const { return matches_; }

  // How many teams the matches name; their numbers run from 0.
  int32_t teams() const { return static_cast<int32_t>(numbers_.size()); }

  // The name of team `number` as League.csv gave it, matched (Shift-JIS).
  const std::string& NameOf(int32_t number) const { return names_[number]; }

  // The number of the team that a name of a round card (a TeamName) stands
  // for: the league name of the same bytes, else of the same text without
  // the spaces that fill it up. -1 when the league never names it.
  int32_t TeamNumber(std::string_view card_name) const;

  // The day of `round`'s date, when Pools.csv gives one.
  std::optional<int32_t> RoundDay(int32_t round) const;

  // The first match on or after `day`: with both ends, the matches of a span
  // of days.
  size_t FirstOnOrAfter(int32_t day) const;

 private:
  int32_t NumberOf(const std::string& name);

  std::vector<PlayedMatch> matches_;
  std::vector<std::string> names_;                       // by team number
  std::map<std::string, int32_t, std::less<>> numbers_;  // by name
  std::map<int32_t, int32_t> round_days_;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_FORECAST_LEAGUE_HISTORY_H_
