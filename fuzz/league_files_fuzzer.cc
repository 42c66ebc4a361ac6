// Feeds arbitrary text as Aliases.csv and League.csv to their readers and to
// the folder's check. A refusal must name a row, and a field refusal a
// column; a check fault of either file must have a line unless the file is
// refused as a whole; a table read back after writing must equal the one
// written.
//
// Input layout: the text is cut at the first 0xFF byte into Aliases.csv and
// League.csv. Inputs are capped at 16 KiB.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "data/csv/data_folder_check.h"
#include "data/csv/league_csv.h"
#include "data/io/error.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_files.h"

namespace {

constexpr size_t kMaxInput = 16 * 1024;
// Two teams (鹿島, ＦＣ), so that names and aliases find some.
constexpr char kRatings[] =
    "\x8e\xad\x93\x87\x81\x40"
    "3005\r\n"
    "\x82\x65\x82\x62\x81\x40"
    "2000\r\n";

void CheckRefusals(const kanaboshi::CsvRefusals& refusals) {
  for (const kanaboshi::CsvPlaceError& refusal : refusals) {
    FUZZ_CHECK(refusal.row() > 0);
    FUZZ_CHECK(refusal.column() == 0 || !refusal.reason().empty());
  }
}

// Reads League.csv, writes what it read and reads that back.
void CheckRoundTrip(const std::filesystem::path& folder, const std::vector<std::string>& filed,
                    const kanaboshi::TeamAliases& aliases) {
  kanaboshi::CsvRefusals refusals;
  kanaboshi::LeagueTable table;
  try {
    table = kanaboshi::ReadLeagueCsv(folder / kanaboshi::kLeagueFile, filed, aliases, &refusals);
  } catch (const kanaboshi::CsvPlaceError& e) {
    FUZZ_CHECK(e.row() > 0);
    return;
  } catch (const kanaboshi::Error&) {
    return;
  }
  CheckRefusals(refusals);
  const std::string written = kanaboshi::LeagueCsvText(table);
  WriteFile(folder / "written.csv", written);
  const kanaboshi::LeagueTable again =
      kanaboshi::ReadLeagueCsv(folder / "written.csv", filed, aliases);
  FUZZ_CHECK(kanaboshi::LeagueCsvText(again) == written);
  FUZZ_CHECK(again.matches.size() == table.matches.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size > kMaxInput) return 0;
  static const ScratchDir scratch;
  const std::filesystem::path& folder = scratch.path;
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const size_t cut = std::min(input.find('\xFF'), input.size());
  WriteFile(folder / "Kanaboshi.dat", kRatings);
  WriteFile(folder / "Toto.dat", "");
  WriteFile(folder / kanaboshi::kAliasesFile, input.substr(0, cut));
  WriteFile(folder / kanaboshi::kLeagueFile, input.substr(std::min(cut + 1, input.size())));

  const std::vector<std::string> filed = kanaboshi::FiledTeams(folder);
  kanaboshi::TeamAliases aliases;
  kanaboshi::CsvRefusals refusals;
  try {
    aliases = kanaboshi::ReadAliasesCsv(folder / kanaboshi::kAliasesFile, filed, &refusals);
  } catch (const kanaboshi::CsvPlaceError& e) {
    FUZZ_CHECK(e.row() > 0);
  } catch (const kanaboshi::Error&) {
  }
  CheckRefusals(refusals);
  CheckRoundTrip(folder, filed, aliases);

  const kanaboshi::FolderFindings findings = kanaboshi::CheckFolder(folder);
  for (const kanaboshi::DataFault& fault : findings.faults) {
    if (fault.file != kanaboshi::kLeagueFile && fault.file != kanaboshi::kAliasesFile) continue;
    FUZZ_CHECK(fault.line > 0 || fault.place.empty());
  }
  for (const kanaboshi::DataFault& note : findings.notes) FUZZ_CHECK(note.line > 0);
  return 0;
}
