/*
 * Checks a data folder under a single read lock and gathers what is wrong as a list of faults
 * instead of stopping at the first. The ratings come first, because the alias and league files are
 * looked up against their team names; the aliases come next, because the league names are matched
 * through them. One wrapper runs each of those two CSV reads and turns refusals and errors into
 * faults, so a bad file does not keep the next from being checked.
 */
#include "data/csv/data_folder_check.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "data/check/folder_check.h"
#include "data/csv/league_csv.h"
#include "data/csv/pools_csv.h"
#include "data/format/team_name.h"
#include "data/io/error.h"
#include "data/store/journaled_change.h"
#include "data/store/round_list.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

DataFault CsvFault(const std::string& file, const CsvPlaceError& error) {
  DataFault fault{file, error.row(), FaultKind::kCsvRefused, error.reason()};
  // An error without a column has 0 here and leaves the fault's place unset.
  if (error.column() > 0)
    fault.place =
        SjisFormat(messages::kCheckCsvColumn, error.column(), error.column_name().c_str());
  return fault;
}

// Runs `read` on `file` of `folder` when it is there, its refusals turned
// into faults.
template <typename Read>
void CheckCsvFile(const std::filesystem::path& folder, const char* file, DataFaults* faults,
                  Read&& read) {
  if (!std::filesystem::exists(folder / file)) return;
  CsvRefusals refusals;
  try {
    read(folder / file, &refusals);
  } catch (const CsvPlaceError& e) {
    // An error that ends the read, such as a missing column, joins the refusals collected before
    // it, so the rows already refused are still reported.
    refusals.push_back(e);
  } catch (const Error& e) {
    faults->push_back({file, 0, FaultKind::kCsvRefused, e.message()});
  }
  for (const CsvPlaceError& refusal : refusals) faults->push_back(CsvFault(file, refusal));
}

// Matched names already have the ratings file's spelling, so a plain comparison finds them; the
// set lets a team through once, at the first row that has it.
void NoteUnratedTeams(const LeagueTable& table, const std::vector<std::string>& filed,
                      DataFaults* notes) {
  std::set<std::string> noted;
  for (const LeagueMatch& match : table.matches) {
    for (const std::string& team : {match.home, match.away}) {
      if (std::find(filed.begin(), filed.end(), team) != filed.end()) continue;
      if (!noted.insert(team).second) continue;
      notes->push_back(
          {kLeagueFile, match.row, FaultKind::kTeamNotRated,
           SjisFormat(messages::kLeagueTeamNotRated, std::string(TeamNameText(team)).c_str())});
    }
  }
}

// The rounds of Toto.dat in rising order; nothing when it cannot be read,
// which is a fault of its own already.
std::optional<std::vector<int32_t>> RoundNumbers(const DataFolderLock& lock) {
  try {
    std::vector<int32_t> numbers;
    for (const RoundOnFile& round : ReadRoundsOnFile(lock)) numbers.push_back(round.round);
    std::ranges::sort(numbers);
    return numbers;
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace

FolderFindings CheckFolder(const std::filesystem::path& folder, RoundCardVisitor* rounds) {
  const auto lock = LockForReading(folder);
  FolderFindings findings;
  std::optional<RatingTable> ratings;
  findings.faults = CheckDataFilesLocked(folder, rounds, &ratings);
  std::vector<std::string> filed;
  if (ratings) {
    for (const TeamRating& rating : *ratings) {
      if (!rating.name.empty()) filed.emplace_back(rating.name);
    }
  }
  // Stays empty when the file is absent or its read throws; the league names are then matched
  // against the ratings alone.
  TeamAliases aliases;
  CheckCsvFile(folder, kAliasesFile, &findings.faults,
               [&](const std::filesystem::path& path, CsvRefusals* refusals) {
                 aliases = ReadAliasesCsv(path, filed, refusals);
                 // Without the ratings file every team would be unknown: that
                 // file's own fault says enough.
                 if (!ratings) {
                   std::erase_if(*refusals, [](const CsvPlaceError& e) {
                     return e.reason() == messages::kAliasTeamUnknown;
                   });
                 }
               });
  CheckCsvFile(folder, kLeagueFile, &findings.faults,
               [&](const std::filesystem::path& path, CsvRefusals* refusals) {
                 const LeagueTable table = ReadLeagueCsv(path, filed, aliases, refusals);
                 // Without ratings `filed` is empty, and every team would be noted.
                 if (ratings) NoteUnratedTeams(table, filed, &findings.notes);
               });
  if (std::filesystem::exists(folder / pools_csv::kFileName)) {
    const std::optional<std::vector<int32_t>> numbers = RoundNumbers(*lock);
    CheckPoolsFile(folder / pools_csv::kFileName, numbers ? &*numbers : nullptr, &findings.faults);
  }
  return findings;
}

}  // namespace kanaboshi
