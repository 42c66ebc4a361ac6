// A round's results taken from the league results of League.csv.
#ifndef KANABOSHI_DATA_CSV_LEAGUE_RESULTS_H_
#define KANABOSHI_DATA_CSV_LEAGUE_RESULTS_H_

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/csv/league_csv.h"
#include "data/csv/pools_csv.h"
#include "data/format/calendar_date.h"
#include "data/store/round_list.h"

namespace kanaboshi {

// A round's matches are played from its date to this many days after it.
inline constexpr int32_t kRoundDays = 6;

// The 13 result marks of `round` from `league`: for each match of its card,
// the one League.csv row of the same home and away with a score, dated from
// `date` to kRoundDays after it; 1, 0 or 2 by its 90-minute score. Throws an
// Error that names the match when no such row is there or two are.
std::string RoundMarksFromLeague(const RoundOnFile& round, const CalendarDate& date,
                                 const LeagueTable& league);

// The rows of `league` that RoundMarksFromLeague takes match `k` of `round`
// from: those of its home and away with a score, dated from `date` to
// kRoundDays after it.
std::vector<const LeagueMatch*> ResultRowsOf(const RoundOnFile& round, size_t k,
                                             const CalendarDate& date, const LeagueTable& league);

// The rounds of `rounds`, in their order, that have a date in `pools` and
// whose 13 results RoundMarksFromLeague finds in `league`.
std::vector<int32_t> RoundsDecidedBy(const std::vector<RoundOnFile>& rounds,
                                     const std::vector<PoolsRound>& pools,
                                     const LeagueTable& league);

// `round set --from-league`: sets the results of `round` in Toto.dat of
// `folder` from League.csv, the round's date taken from Pools.csv, with
// `prizes` too when given, as SetRoundResults does. Throws an Error when the
// round is not on file or has no date, the refusals of RoundMarksFromLeague
// and of reading the files, and those of SetRoundResults; the files are then
// as they were.
void SetRoundResultsFromLeague(const std::filesystem::path& folder, int32_t round,
                               const std::optional<std::array<int32_t, 3>>& prizes);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CSV_LEAGUE_RESULTS_H_
