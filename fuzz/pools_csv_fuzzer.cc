// Feeds arbitrary bytes as Pools.csv and as a pasted table of vote shares.
// A fault of the check names its line (and a field's fault its column), and is found exactly when
// the reader refuses the file; what is read is written back, and read again the same.
//
// Input layout: the bytes up to the first 0xFF are Pools.csv, the rest the
// pasted text. Inputs are capped at 64 KiB: a few rows meet every rule.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "data/csv/pasted_shares.h"
#include "data/csv/pools_csv.h"
#include "data/io/error.h"
#include "data/text/shift_jis.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_files.h"

namespace {

constexpr size_t kMaxInput = 64 * 1024;

// The rounds of a Toto.dat that holds 32 to 79.
const std::vector<int32_t>& RoundsOnFile() {
  static const std::vector<int32_t> rounds = [] {
    std::vector<int32_t> numbers(48);
    std::iota(numbers.begin(), numbers.end(), 32);
    return numbers;
  }();
  return rounds;
}

void ExpectSameWhenWrittenBack(const std::filesystem::path& path,
                               const std::vector<kanaboshi::PoolsRound>& rounds) {
  const std::string text = kanaboshi::PoolsCsvText(rounds);
  FUZZ_CHECK(kanaboshi::ReadPoolsFile(WriteFile(path, text)) == rounds);
}

void FuzzPoolsFile(const std::filesystem::path& path, std::string_view bytes) {
  kanaboshi::DataFaults faults;
  kanaboshi::CheckPoolsFile(WriteFile(path, bytes), &RoundsOnFile(), &faults);
  size_t refusals = 0;
  for (const kanaboshi::DataFault& fault : faults) {
    FUZZ_CHECK(fault.file == "Pools.csv");
    // Line 0: the file as a whole, without a header.
    if (fault.line == 0) {
      FUZZ_CHECK(fault.kind == kanaboshi::FaultKind::kBadHeader);
      ++refusals;
      continue;
    }
    const std::string at = "Pools.csv の " + std::to_string(fault.line) + " 行目";
    FUZZ_CHECK(kanaboshi::SjisToUtf8(fault.message).starts_with(at));
    if (fault.kind != kanaboshi::FaultKind::kRoundNotOnFile) ++refusals;
  }
  std::vector<kanaboshi::PoolsRound> rounds;
  try {
    rounds = kanaboshi::ReadPoolsFile(path);
  } catch (const kanaboshi::Error&) {
    FUZZ_CHECK(refusals > 0);
    return;
  }
  FUZZ_CHECK(refusals == 0);
  ExpectSameWhenWrittenBack(path, rounds);
}

void FuzzPastedShares(const std::filesystem::path& path, std::string_view text) {
  kanaboshi::PoolsRound round;
  round.round = 32;
  try {
    const kanaboshi::PastedShares shares = kanaboshi::ParsePastedShares(text);
    for (size_t match = 0; match < shares.size(); ++match) {
      for (const int32_t share : shares[match]) FUZZ_CHECK(share >= 1 && share <= 10000);
      FUZZ_CHECK(kanaboshi::SharesAddUp(shares[match]));
      round.shares[match] = shares[match];
    }
  } catch (const kanaboshi::Error&) {
    return;
  }
  ExpectSameWhenWrittenBack(path, {round});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size > kMaxInput) return 0;
  static const ScratchDir dir;
  const std::filesystem::path path = dir.path / "Pools.csv";
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const size_t cut = std::min(input.find('\xFF'), input.size());
  FuzzPoolsFile(path, input.substr(0, cut));
  FuzzPastedShares(path, input.substr(std::min(cut + 1, input.size())));
  return 0;
}
