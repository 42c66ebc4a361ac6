// League results pasted as text, as a results page prints them: one match a
// line, "home 2-1 away" or "home<TAB>2<TAB>1<TAB>away".
#ifndef KANABOSHI_DATA_CSV_PASTED_RESULTS_H_
#define KANABOSHI_DATA_CSV_PASTED_RESULTS_H_

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/csv/league_csv.h"
#include "data/format/calendar_date.h"

namespace kanaboshi {

// The longest text read: a weekend's lines, with room for what a browser
// copies beside them.
inline constexpr size_t kPastedResultsBytesMax = 64 * 1024;

struct PastedResult {
  size_t line = 0;  // in the pasted text
  // Shift-JIS, without spaces at either end.
  std::string home_as_pasted;
  std::string away_as_pasted;
  // The match as League.csv keeps it: the pasted date, each name the team
  // on file it stands for when one does, else the name as pasted.
  LeagueMatch match;
  bool home_known = false;
  bool away_known = false;
};

// The matches of `text` (UTF-8), each played on `date`, their names matched
// to `filed` through MatchTeamName as League.csv's are. Blank lines are
// passed over; CR LF or LF end lines. In the spaced form the score is the
// first word of two digits joined by a hyphen, with spaces around it; full-
// width digits, hyphens and spaces count as their half-width forms. Throws
// an Error "貼り付けた結果の N 行目：..." at the first line in neither form,
// with goals outside 0-99, a name that League.csv would refuse or the home
// and away of an earlier line; one when no line holds a match, and one when
// the text is longer than kPastedResultsBytesMax.
std::vector<PastedResult> ParsePastedResults(std::string_view text, const CalendarDate& date,
                                             std::span<const std::string> filed,
                                             const TeamAliases& aliases);

// The names of `results` that stand for no team on file, each once, in the
// order pasted (Shift-JIS).
std::vector<std::string> UnknownPastedNames(const std::vector<PastedResult>& results);

// `league add` of pasted results: merges the matches of `text` on `date` into
// League.csv of `folder` in one journaled change, the names matched as
// `league add` matches them. Refuses, naming them, names that stand for no
// team on file, and throws the refusals of ParsePastedResults and of reading
// the files; the folder is then left as it was.
LeagueMerge AddPastedResults(const std::filesystem::path& folder, std::string_view text,
                             const CalendarDate& date);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CSV_PASTED_RESULTS_H_
