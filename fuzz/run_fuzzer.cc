// Feeds arbitrary bytes to a whole run as the ratings file, the round card
// file and the round box's text, at any level; the same run with its ledger
// must end the same way, its rows adding up to the run's totals.
//
// Input layout: byte 0 picks the level, byte 1 the round text's length (0-7),
// bytes 2-3 the ratings file's length; the round text, the ratings file and,
// for the rest, the round card file follow. Inputs are capped at 64 KiB:
// larger files only repeat the block walk that smaller ones already cover.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "data/error.h"
#include "data/round_card.h"
#include "predict/backtest.h"
#include "predict/ledger.h"
#include "predict/screen_texts.h"

namespace {

constexpr size_t kMaxInput = 64 * 1024;

const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "kanaboshi-fuzz-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) std::abort();
    return std::filesystem::path(templ);
  }();
  return dir;
}

std::filesystem::path WriteFile(const char* name, std::string_view bytes) {
  const std::filesystem::path path = ScratchDir() / name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Takes up to `n` bytes from the front of `input`.
std::string_view Take(std::string_view* input, size_t n) {
  const std::string_view part = input->substr(0, n);
  input->remove_prefix(part.size());
  return part;
}

bool SameTotals(const kanaboshi::BacktestTotals& a, const kanaboshi::BacktestTotals& b) {
  return a.stake == b.stake && a.payout == b.payout && a.matches == b.matches && a.hits == b.hits;
}

// The ledger's run must be the plain run: the same end, round, message and
// totals, a row for every round scored, and rows that add up.
void CheckLedger(const kanaboshi::Ledger& ledger, const kanaboshi::RunOutcome& plain) {
  const kanaboshi::RunOutcome& run = ledger.outcome;
  const size_t scored = static_cast<size_t>(plain.round_counter - kanaboshi::kFirstRound);
  if (run.end != plain.end || run.round_counter != plain.round_counter ||
      run.error_message != plain.error_message || !SameTotals(run.totals, plain.totals) ||
      ledger.rows.size() != scored ||
      !SameTotals(kanaboshi::SummarizeLedger(ledger.rows).totals, plain.totals)) {
    std::abort();
  }
  kanaboshi::LedgerCsv(ledger.rows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > kMaxInput) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const int level_index = static_cast<uint8_t>(input[0]) % 7 - 1;  // -1 to 5: out of range too
  const size_t text_length = static_cast<uint8_t>(input[1]) % 8;
  const size_t ratings_length = static_cast<uint8_t>(input[2]) | static_cast<uint8_t>(input[3])
                                                                     << 8;
  input.remove_prefix(4);
  const std::string_view round_text = Take(&input, text_length);
  const auto ratings_file = WriteFile("Kanaboshi.dat", Take(&input, ratings_length));
  const auto round_file = WriteFile("Toto.dat", input);

  const kanaboshi::RatingTable ratings = kanaboshi::LoadRatingTable(ratings_file);
  kanaboshi::ScanLastRound(round_file);
  const kanaboshi::RunOutcome outcome =
      kanaboshi::RunBacktest(ratings, round_file, round_text, level_index);
  CheckLedger(kanaboshi::RunLedger(ratings, round_file, round_text, level_index), outcome);
  kanaboshi::ComputeScorePanel(outcome.totals, level_index);
  if (outcome.end == kanaboshi::RunEnd::kRoundFound) {
    kanaboshi::ComputeResultSheet(outcome.picks, outcome.round_counter);
  }
  return 0;
}
