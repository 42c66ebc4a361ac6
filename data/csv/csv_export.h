// The data files as three CSV files (data/csv/csv_layout.h).
#ifndef KANABOSHI_DATA_CSV_CSV_EXPORT_H_
#define KANABOSHI_DATA_CSV_CSV_EXPORT_H_

#include <filesystem>

#include "data/check/fault.h"

namespace kanaboshi {

// Writes ratings.csv, rounds.csv and prizes.csv into the folder `out` from
// the data files in `folder`, as the run reads them: the ratings slots, and
// the rounds from 32 on with their 13 matches and three prizes. Lines that
// the run never reads are left out. Files that the run would misread or fail
// on are refused: their faults are returned and nothing is written. Returns
// no fault once the three files are written; throws the input/output error
// of a write after the name of its file, and leaves the old files then.
DataFaults ExportCsv(const std::filesystem::path& folder, const std::filesystem::path& out);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CSV_CSV_EXPORT_H_
