// The league files of the data folder (UTF-8 CSV, columns found by their
// names, further columns kept):
//
//   League.csv   date,home,away,home_goals,away_goals   one row a match,
//                                                         written by date
//   Aliases.csv  alias,team                              other names of the
//                                                         teams on file
#ifndef KANABOSHI_DATA_CSV_LEAGUE_CSV_H_
#define KANABOSHI_DATA_CSV_LEAGUE_CSV_H_

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/csv/csv_reader.h"
#include "data/format/calendar_date.h"
#include "data/format/team_match.h"
#include "data/io/folder_lock.h"
#include "data/io/safe_file_write.h"

namespace kanaboshi {

inline constexpr char kLeagueFile[] = "League.csv";
inline constexpr char kAliasesFile[] = "Aliases.csv";

// Where a reader puts what it refuses in a row, to go on with the next one;
// a reader given none throws the first. A file that stops being CSV ends the
// read either way.
using CsvRefusals = std::vector<CsvPlaceError>;

struct LeagueMatch {
  CalendarDate date;
  // Shift-JIS: the TeamName on file that the name stands for, else the name
  // as written without spaces at either end.
  std::string home;
  std::string away;
  // The 90-minute score; neither for a match not yet played.
  std::optional<int> home_goals;
  std::optional<int> away_goals;
  std::vector<std::string> extra;  // one field a further column, as in the file
  size_t row = 0;                  // in the file it was read from; 0 when added

  bool SameFixture(const LeagueMatch& other) const {
    return date == other.date && home == other.home && away == other.away;
  }
};

struct LeagueTable {
  std::vector<std::string> extra_columns;  // names of the further columns
  std::vector<LeagueMatch> matches;        // in file order
};

// The Shift-JIS form of a league team's name (UTF-8) without spaces at
// either end; or the reason it has none: it is empty, holds a control byte or
// a character without a Shift-JIS form.
std::variant<std::string, const char*> LeagueName(std::string_view text);

// The TeamNames of the ratings file in `folder`, empty slots left out.
std::vector<std::string> FiledTeams(const std::filesystem::path& folder);

// Reads Aliases.csv at `path`. Refused at their place: a row without one
// field a column, an alias or team that is empty, holds a control byte or a
// character without a Shift-JIS form, a team not in `filed`, an alias that an
// earlier row gives another team.
TeamAliases ReadAliasesCsv(const std::filesystem::path& path, std::span<const std::string> filed,
                           CsvRefusals* refusals = nullptr);

// The aliases of Aliases.csv in `folder` for matching typed names, its
// refused rows left out (the check lists them); none without the file or
// when it does not read as CSV.
TeamAliases FolderAliases(const std::filesystem::path& folder, std::span<const std::string> filed);

// Reads a file of League.csv's layout at `path`, its names matched through
// MatchTeamName. Refused at their place: a header without one of the five
// columns, a row without one field a column, a day that does not exist, goals
// outside 0-99, one side's goals empty, a name that is empty, holds a control
// byte or has no Shift-JIS form, a row with the date, home and away of an
// earlier one.
LeagueTable ReadLeagueCsv(const std::filesystem::path& path, std::span<const std::string> filed,
                          const TeamAliases& aliases, CsvRefusals* refusals = nullptr);

// League.csv of the folder that `lock` (held by the caller) locks, its names
// matched to Kanaboshi.dat's teams directly and through Aliases.csv's rows
// that read; no match without the file. Throws the first refusal.
LeagueTable LoadLeague(const DataFolderLock& lock);

// The CSV text of `table`: the five columns and its further ones, the matches
// by date and, on one date, in table order.
std::string LeagueCsvText(const LeagueTable& table);

struct LeagueMerge {
  size_t added = 0;
  size_t replaced = 0;
};

// Merges `from` into `table`: a match with the date, home and away of one in
// the table takes its place, with its score and its further fields; others go
// at the end. Columns that only `from` has are added.
LeagueMerge MergeLeague(LeagueTable from, LeagueTable* table);

// The names that `league add` matches a file's names to: the teams on file
// and the aliases of Aliases.csv when there is one, whose first refusal is
// thrown.
struct LeagueNames {
  std::vector<std::string> filed;
  TeamAliases aliases;
};
LeagueNames ReadLeagueNames(const std::filesystem::path& folder);

// League.csv of `folder` with its names matched through `names`, to merge
// into; no match without the file. Throws the first refusal.
LeagueTable ReadLeagueToMerge(const std::filesystem::path& folder, const LeagueNames& names);

// Writes `table` as League.csv of the folder that `lock` (held by the caller
// for change) locks, in one journaled change.
void CommitLeague(const DataFolderLock& lock, const LeagueTable& table);

// `league add`: merges the matches of `from` (League.csv's layout) into
// League.csv of `folder` in one journaled change, its names matched to
// Kanaboshi.dat's teams directly and through Aliases.csv when there is one.
// Throws the first refusal of any file read; the folder is left as it was.
LeagueMerge AddLeagueMatches(const std::filesystem::path& folder,
                             const std::filesystem::path& from);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CSV_LEAGUE_CSV_H_
