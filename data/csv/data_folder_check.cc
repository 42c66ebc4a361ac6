#include "data/csv/data_folder_check.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "data/check/folder_check.h"
#include "data/csv/pools_csv.h"
#include "data/io/error.h"
#include "data/store/journaled_change.h"
#include "data/store/round_list.h"

namespace kanaboshi {
namespace {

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

DataFaults CheckDataFolder(const std::filesystem::path& folder, RoundCardVisitor* rounds) {
  DataFaults faults = CheckDataFiles(folder, rounds);
  const auto lock = LockForReading(folder);
  const std::filesystem::path pools = folder / pools_csv::kFileName;
  std::error_code error;
  if (!std::filesystem::exists(pools, error) && !error) return faults;
  const std::optional<std::vector<int32_t>> numbers = RoundNumbers(*lock);
  CheckPoolsFile(pools, numbers ? &*numbers : nullptr, &faults);
  return faults;
}

}  // namespace kanaboshi
