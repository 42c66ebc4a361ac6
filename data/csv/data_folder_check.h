// The check of every data file in a folder: Kanaboshi.dat and Toto.dat, and
// Pools.csv when the folder holds it.
#ifndef KANABOSHI_DATA_CSV_DATA_FOLDER_CHECK_H_
#define KANABOSHI_DATA_CSV_DATA_FOLDER_CHECK_H_

#include <filesystem>

#include "data/check/fault.h"
#include "data/check/round_card_check.h"

namespace kanaboshi {

// CheckDataFiles' faults, then those of Pools.csv (read under LockForReading)
// in line order, its rounds looked up among those of Toto.dat when that can
// be read.
DataFaults CheckDataFolder(const std::filesystem::path& folder, RoundCardVisitor* rounds = nullptr);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CSV_DATA_FOLDER_CHECK_H_
