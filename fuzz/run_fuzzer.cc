// Feeds arbitrary bytes to a whole run as the ratings file, the round card
// file and the round box's text, at any level, and checks what the run leaves
// against what every run must leave; the same run with its ledger must end
// the same way, its rows adding up to the run's totals.
//
// Input layout: byte 0 picks the level, byte 1 the round text's length (0-7),
// bytes 2-3 the ratings file's length; the round text, the ratings file and,
// for the rest, the round card file follow. Inputs are capped at 64 KiB:
// larger files only repeat the block walk that smaller ones already cover.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/format/round_card.h"
#include "fuzz/fuzz_check.h"
#include "predict/backtest.h"
#include "predict/ledger.h"
#include "screens/screen_texts.h"

namespace kanaboshi {
namespace {

constexpr size_t kMaxInput = 64 * 1024;
constexpr int64_t kMatches = round_card_format::kMatches;
constexpr int64_t kMostCombinations = 1594323;  // 3 to the 13th: every pick 9

// Takes up to `n` bytes from the front of `input`.
std::string_view Take(std::string_view* input, size_t n) {
  const std::string_view part = input->substr(0, n);
  input->remove_prefix(part.size());
  return part;
}

bool SameTotals(const BacktestTotals& a, const BacktestTotals& b) {
  return a.stake == b.stake && a.payout == b.payout && a.matches == b.matches && a.hits == b.hits;
}

// The ledger's run must be the plain run: the same end, round, message and
// totals, a row for every round scored, and rows that add up.
void CheckLedger(const Ledger& ledger, const RunOutcome& plain) {
  const RunOutcome& run = ledger.outcome;
  const size_t scored = static_cast<size_t>(plain.round_counter - kFirstRound);
  FUZZ_CHECK(run.end == plain.end && run.round_counter == plain.round_counter);
  FUZZ_CHECK(run.error_message == plain.error_message && SameTotals(run.totals, plain.totals));
  FUZZ_CHECK(ledger.rows.size() == scored);
  FUZZ_CHECK(SameTotals(SummarizeLedger(ledger.rows).totals, plain.totals));
  LedgerCsv(ledger.rows);
}

// "第%3d回組み合わせ", the heading of round `n` (below 1000) when it is found.
std::string HeadingOf(int32_t n) {
  std::string number = std::to_string(n);
  if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
  return std::string(round_card_format::kDai) + number +
         "\x89\xF1\x91\x67\x82\xDD\x8D\x87\x82\xED\x82\xB9";  // 回組み合わせ
}

// Every scored round adds 13 matches, at most 13 hits and 100 yen for each of
// its 1 to 3^13 combinations, and moves the round counter on by one.
void CheckTotals(const RunOutcome& outcome) {
  const BacktestTotals& t = outcome.totals;
  FUZZ_CHECK(t.matches % kMatches == 0);
  const int64_t rounds = t.matches / kMatches;
  FUZZ_CHECK(rounds == outcome.round_counter - kFirstRound);
  FUZZ_CHECK(t.hits >= 0 && t.hits <= t.matches);
  FUZZ_CHECK(t.stake % kCombinationPrice == 0);
  FUZZ_CHECK(t.stake >= kCombinationPrice * rounds);
  FUZZ_CHECK(t.stake <= kCombinationPrice * kMostCombinations * rounds);
}

// A shown round has its heading, its names and picks of the rule's three
// values, and the screens show them as such.
void CheckShownRound(const RunOutcome& outcome) {
  FUZZ_CHECK(outcome.heading && *outcome.heading == HeadingOf(outcome.round_counter));
  FUZZ_CHECK(outcome.names.has_value());
  for (const std::string& name : *outcome.names) {
    // Empty when the file ended before the name's match line.
    FUZZ_CHECK(name.empty() || name.size() == round_card_format::kNameBytes);
  }
  FUZZ_CHECK(outcome.input_hidden);
  const ResultSheet sheet = ComputeResultSheet(outcome.picks, outcome.round_counter);
  FUZZ_CHECK(sheet.round_number == std::to_string(outcome.round_counter));
  for (size_t k = 0; k < outcome.picks.size(); ++k) {
    const Pick pick = outcome.picks[k];
    FUZZ_CHECK(pick == kHomeWin || pick == kAwayWin || pick == kAllThree);
    FUZZ_CHECK(sheet.pick_column[k] == (pick == kAllThree ? "-" : std::to_string(pick)));
    FUZZ_CHECK(sheet.mark_left[k].has_value() == (pick != kAllThree));
  }
}

void CheckOutcome(const RunOutcome& outcome, int level_index) {
  CheckTotals(outcome);
  FUZZ_CHECK(outcome.error_message.empty() == (outcome.end != RunEnd::kError));
  FUZZ_CHECK(outcome.heading || !outcome.names);
  if (outcome.end == RunEnd::kRoundFound) CheckShownRound(outcome);
  // No run stakes nothing while it wins, or hits without matches.
  const ScorePanelTexts panel = ComputeScorePanel(outcome.totals, level_index);
  FUZZ_CHECK(panel.recovery != kNoRateText && panel.hit_rate != kNoRateText);
  FUZZ_CHECK((panel.recovery == "0") == (outcome.totals.payout == 0));
}

// One run over the input's files and text; see the layout above.
void FuzzRun(std::string_view input) {
  const int level_index = static_cast<uint8_t>(input[0]) % 7 - 1;  // -1 to 5: out of range too
  const size_t text_length = static_cast<uint8_t>(input[1]) % 8;
  const size_t ratings_length = static_cast<uint8_t>(input[2]) | static_cast<uint8_t>(input[3])
                                                                     << 8;
  input.remove_prefix(4);
  const std::string_view round_text = Take(&input, text_length);
  // The files are read in place: below 64 KiB a file on disk is read in one
  // piece too, so its blocks are the same.
  const LineSource ratings_file = LineSource::InMemory(Take(&input, ratings_length));
  const LineSource round_file = LineSource::InMemory(input);

  const RatingTable ratings = LoadRatingTable(ratings_file);
  const bool has_header = ScanLastRound(round_file).has_value();
  const RunOutcome outcome = RunBacktest(ratings, round_file, round_text, level_index);
  CheckOutcome(outcome, level_index);
  CheckLedger(RunLedger(ratings, round_file, round_text, level_index), outcome);
  // A file in which the scan finds no header holds no round to find.
  FUZZ_CHECK(has_header || !outcome.heading);
}

}  // namespace
}  // namespace kanaboshi

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > kanaboshi::kMaxInput) return 0;
  kanaboshi::FuzzRun(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
