// The data files from three CSV files (data/csv/csv_layout.h).
#ifndef KANABOSHI_DATA_CSV_CSV_IMPORT_H_
#define KANABOSHI_DATA_CSV_CSV_IMPORT_H_

#include <filesystem>
#include <functional>

#include "data/store/journaled_change.h"

namespace kanaboshi {

// Reads ratings.csv, rounds.csv and prizes.csv from the folder `in` and
// writes Kanaboshi.dat and Toto.dat into `folder` in the canonical layout:
// both, or after any error neither. Every row is checked before a data file
// changes; the first row refused throws an Error that names its CSV file, row
// and column: a team without a Shift-JIS form or longer than 6 bytes, a
// rating outside -9 to 99, more than 28 ratings, a round outside 32 to 999 or
// out of sequence, a round without 13 matches or its prize row, a result
// other than 1, 0, 2, "-", a prize outside 0 to 999,999,999.
// Holds the data folder's lock throughout; `after_step` runs after each step
// of the commit (DataChange::Commit).
void ImportCsv(const std::filesystem::path& in, const std::filesystem::path& folder,
               const std::function<void(CommitStep)>& after_step = {});

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CSV_CSV_IMPORT_H_
