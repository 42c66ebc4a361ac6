/*
 * Reduces the league table to its scored matches, sorted by day and with teams as dense numbers,
 * all in the constructor, so that the const lookups can search by day, name or round.
 */
#include "forecast/league_history.h"

#include <algorithm>

#include "data/format/team_name.h"

namespace kanaboshi {

OutcomeIndex PlayedMatch::outcome() const {
  if (home_goals > away_goals) return kHomeWinIndex;
  return home_goals == away_goals ? kDrawIndex : kAwayWinIndex;
}

LeagueHistory::LeagueHistory(const LeagueTable& league, std::span<const PoolsRound> pools) {
  for (const LeagueMatch& match : league.matches) {
    // Skipped before NumberOf runs, so a team without a scored match gets no number.
    if (!match.home_goals || !match.away_goals) continue;
    matches_.push_back({match.date.DayNumber(), NumberOf(match.home), NumberOf(match.away),
                        *match.home_goals, *match.away_goals});
  }
  std::stable_sort(matches_.begin(), matches_.end(),
                   [](const PlayedMatch& a, const PlayedMatch& b) { return a.day < b.day; });
  for (const PoolsRound& round : pools) {
    // A round listed twice keeps its last date.
    if (round.date) round_days_[round.round] = round.date->DayNumber();
  }
}

int32_t LeagueHistory::NumberOf(const std::string& name) {
  // teams() is read before the insertion, so the third distinct name gets 2, which is also its
  // index in names_.
  const auto [place, added] = numbers_.try_emplace(name, teams());
  if (added) names_.push_back(name);
  return place->second;
}

int32_t LeagueHistory::TeamNumber(std::string_view card_name) const {
  for (const std::string_view name : {card_name, TeamNameText(card_name)}) {
    const auto found = numbers_.find(name);
    if (found != numbers_.end()) return found->second;
  }
  return -1;
}

std::optional<int32_t> LeagueHistory::RoundDay(int32_t round) const {
  const auto found = round_days_.find(round);
  if (found == round_days_.end()) return std::nullopt;
  return found->second;
}

size_t LeagueHistory::FirstOnOrAfter(int32_t day) const {
  // The binary search needs the constructor's sort by day; it gives matches_.size() when every
  // match is earlier.
  return std::partition_point(matches_.begin(), matches_.end(),
                              [day](const PlayedMatch& m) { return m.day < day; }) -
         matches_.begin();
}

}  // namespace kanaboshi
