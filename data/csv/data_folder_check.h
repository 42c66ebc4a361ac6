// The check of a whole data folder: the two data files, and League.csv,
// Aliases.csv and Pools.csv when they are there.
#ifndef KANABOSHI_DATA_CSV_DATA_FOLDER_CHECK_H_
#define KANABOSHI_DATA_CSV_DATA_FOLDER_CHECK_H_

#include <filesystem>

#include "data/check/fault.h"
#include "data/check/round_card_check.h"

namespace kanaboshi {

struct FolderFindings {
  DataFaults faults;
  // What is no fault but worth a look: each League.csv team that the ratings
  // file does not list, once, at its first row.
  DataFaults notes;
};

// CheckDataFiles, then the faults of Aliases.csv, League.csv and Pools.csv,
// all read under one LockForReading. A CSV file's faults are at their row
// and column (line 0 when the file as a whole is refused); a file that stops
// being CSV has no faults past that row. Without a readable ratings file no
// team is looked up; without a readable Toto.dat, no round of Pools.csv.
FolderFindings CheckFolder(const std::filesystem::path& folder, RoundCardVisitor* rounds = nullptr);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CSV_DATA_FOLDER_CHECK_H_
