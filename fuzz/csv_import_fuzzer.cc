// Feeds arbitrary text as the three CSV files to the import. A refused
// import must leave the data files as they were; a written pair must read
// back through the run without error and check without a fault that the run
// would misread.
//
// Input layout: the text is cut at 0xFF bytes into ratings.csv, rounds.csv
// and prizes.csv. Inputs are capped at 16 KiB: a few rounds meet every rule.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "data/check/folder_check.h"
#include "data/csv/csv_import.h"
#include "data/io/error.h"
#include "fuzz/fuzz_files.h"
#include "predict/backtest.h"

namespace {

constexpr size_t kMaxInput = 16 * 1024;
constexpr char kOldRatings[] = "old ratings";
constexpr char kOldRounds[] = "old rounds";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Takes the text up to the next 0xFF byte (or the end) from `input`.
std::string_view TakePart(std::string_view* input) {
  const size_t end = std::min(input->find('\xFF'), input->size());
  const std::string_view part = input->substr(0, end);
  input->remove_prefix(std::min(end + 1, input->size()));
  return part;
}

void CheckWrittenFiles(const std::filesystem::path& data) {
  const kanaboshi::RatingTable ratings =
      kanaboshi::LoadRatingTable(data / kanaboshi::rating_format::kFileName);
  const kanaboshi::RunOutcome outcome =
      kanaboshi::RunBacktest(ratings, data / kanaboshi::round_card_format::kFileName, "3", 2);
  if (outcome.end == kanaboshi::RunEnd::kError) std::abort();
  for (const kanaboshi::DataFault& fault : kanaboshi::CheckDataFiles(data)) {
    if (kanaboshi::IsMisreadFault(fault.kind)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size > kMaxInput) return 0;
  static const ScratchDir csv_dir, data_dir;
  const std::filesystem::path& csv = csv_dir.path;
  const std::filesystem::path& data = data_dir.path;
  std::string_view input(reinterpret_cast<const char*>(bytes), size);
  WriteFile(csv / "ratings.csv", TakePart(&input));
  WriteFile(csv / "rounds.csv", TakePart(&input));
  WriteFile(csv / "prizes.csv", TakePart(&input));
  WriteFile(data / "Kanaboshi.dat", kOldRatings);
  WriteFile(data / "Toto.dat", kOldRounds);
  try {
    kanaboshi::ImportCsv(csv, data);
  } catch (const kanaboshi::Error&) {
    if (ReadFile(data / "Kanaboshi.dat") != kOldRatings) std::abort();
    if (ReadFile(data / "Toto.dat") != kOldRounds) std::abort();
    return 0;
  }
  CheckWrittenFiles(data);
  return 0;
}
