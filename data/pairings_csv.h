// A round's pairings from a CSV file, for a new round.
#ifndef KANABOSHI_DATA_PAIRINGS_CSV_H_
#define KANABOSHI_DATA_PAIRINGS_CSV_H_

#include <filesystem>

#include "data/round_card_edit.h"

namespace kanaboshi {

// Reads a header row "home,away" and 13 rows of team names (UTF-8) and
// returns them as Shift-JIS, home sides then away sides. Throws an Error
// that names the file, the row and the column: a row without two fields, a
// name without a Shift-JIS form, a 14th row or fewer than 13.
RoundPairings ReadPairingsCsv(const std::filesystem::path& path);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_PAIRINGS_CSV_H_
