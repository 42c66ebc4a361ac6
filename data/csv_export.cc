/*
 * Exports the ratings and round card files of a data folder as three CSV files. The data is
 * checked first, and a fault that would make it misread ends the export before any output file is
 * opened. One cache of converted team names serves both writing steps. The rounds and prizes files
 * are filled side by side from a single pass over the round cards, and the commits come after all
 * rows are written.
 */
#include "data/csv_export.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "data/csv_layout.h"
#include "data/csv_writer.h"
#include "data/data_check.h"
#include "data/rating_table.h"
#include "data/round_card.h"
#include "data/shift_jis.h"
#include "data/str_to_int.h"
#include "data/team_name.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;
namespace csv = csv_layout;

// Team names as UTF-8 text, each converted once: a file repeats a few dozen
// names thousands of times.
class TeamTexts {
 public:
  const std::string& operator()(const std::string& name) {
    // The returned reference must outlive later insertions, since one row may hold two of them. An
    // unordered_map keeps its elements in place when it rehashes, so looking up the away team does
    // not disturb the home team's text.
    auto [found, added] = texts_.try_emplace(name);
    if (added) found->second = SjisToUtf8(TeamNameText(name));
    return found->second;
  }

 private:
  std::unordered_map<std::string, std::string> texts_;
};

// The text must parse, as the result is dereferenced without a test. Passing through an integer
// drops padding: "05" is written as "5".
std::string Number(std::string_view text) { return std::to_string(*ParseInt32(text)); }

// Any value but kUndecidedResult is used as an index and must be 0, 1 or 2.
std::string_view ResultText(int32_t result) {
  static constexpr std::string_view kTexts[] = {"0", "1", "2"};
  return result == f::kUndecidedResult ? "-" : kTexts[result];
}

void WriteRatings(const std::filesystem::path& folder, TeamTexts& texts, CsvWriter* out) {
  out->Row({csv::kRatingsColumns[0], csv::kRatingsColumns[1], csv::kRatingsColumns[2]});
  for (const TeamRating& slot : LoadRatingTable(folder / rating_format::kFileName)) {
    // The first slot without a name ends the list; slots after it are not written.
    if (slot.name.empty()) break;
    out->Row({texts(slot.name), Number(slot.base_points), Number(slot.home_points)});
  }
}

void WriteRounds(const std::filesystem::path& folder, TeamTexts& texts, CsvWriter* rounds,
                 CsvWriter* prizes) {
  const auto& r = csv::kRoundsColumns;
  const auto& p = csv::kPrizesColumns;
  rounds->Row({r[0], r[1], r[2], r[3], r[4]});
  prizes->Row({p[0], p[1], p[2], p[3]});
  RoundCardReader reader(folder / f::kFileName);
  RoundCard card;
  // Rounds are taken as consecutive from kFirstRound: the first number not found ends the export.
  for (int32_t n = f::kFirstRound; reader.FindRound(n); ++n) {
    reader.ReadRound(&card);
    const std::string round = std::to_string(n);
    for (size_t k = 0; k < f::kMatches; ++k) {
      // Matches are numbered from 1 in the file, while k counts from 0. The temporary strings last
      // until Row returns.
      rounds->Row({round, std::to_string(k + 1), texts(card.home[k]), texts(card.away[k]),
                   ResultText(card.result[k])});
    }
    prizes->Row({round, std::to_string(card.first_prize), std::to_string(card.second_prize),
                 std::to_string(card.third_prize)});
  }
}

}  // namespace

DataFaults ExportCsv(const std::filesystem::path& folder, const std::filesystem::path& out) {
  DataFaults faults = CheckDataFiles(folder);
  // Faults of other kinds are dropped here: they neither stop the export nor reach the caller.
  std::erase_if(faults, [](const DataFault& fault) { return !IsMisreadFault(fault.kind); });
  if (!faults.empty()) return faults;
  TeamTexts texts;
  CsvWriter ratings(out / csv::kRatingsFile);
  CsvWriter rounds(out / csv::kRoundsFile);
  CsvWriter prizes(out / csv::kPrizesFile);
  WriteRatings(folder, texts, &ratings);
  WriteRounds(folder, texts, &rounds, &prizes);
  // No commit comes before all three files have their rows, so an error while reading or writing
  // rows is thrown with none of them committed.
  ratings.Commit();
  rounds.Commit();
  prizes.Commit();
  return {};
}

}  // namespace kanaboshi
