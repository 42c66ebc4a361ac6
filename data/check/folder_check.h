// The check of both data files in a folder, as the program reads them.
#ifndef KANABOSHI_DATA_CHECK_FOLDER_CHECK_H_
#define KANABOSHI_DATA_CHECK_FOLDER_CHECK_H_

#include <filesystem>
#include <optional>

#include "data/check/fault.h"
#include "data/check/round_card_check.h"
#include "data/format/rating_table.h"

namespace kanaboshi {

// Every fault of Kanaboshi.dat, then of Toto.dat, in `folder` (read under
// LockForReading), each file's in line order. A file that cannot be read is one fault on line 0;
// without a readable ratings file, teams are not looked up. `rounds`, unless nullptr, is told what
// the run reads of the round card file on the way.
DataFaults CheckDataFiles(const std::filesystem::path& folder, RoundCardVisitor* rounds = nullptr);

// CheckDataFiles under a lock the caller holds, for a check that reads more
// files of the folder under the same lock; `ratings` gets the ratings table
// when it can be read.
DataFaults CheckDataFilesLocked(const std::filesystem::path& folder, RoundCardVisitor* rounds,
                                std::optional<RatingTable>* ratings);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CHECK_FOLDER_CHECK_H_
