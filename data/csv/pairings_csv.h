// A round's pairings from a CSV file, for a new round.
#ifndef KANABOSHI_DATA_CSV_PAIRINGS_CSV_H_
#define KANABOSHI_DATA_CSV_PAIRINGS_CSV_H_

#include <array>
#include <filesystem>
#include <string>

#include "data/io/error.h"
#include "data/store/round_card_edit.h"

namespace kanaboshi {

// A card file's pairings with the row of each match in the file, so that a
// team refused later is shown where the user wrote it.
struct PairingsCard {
  std::string name;  // what messages call the file
  RoundPairings pairings;
  std::array<size_t, round_card_format::kMatches> rows{};

  // The refusal with the file, row and column of its team in front.
  Error AtTeam(const TeamSlotError& error) const;
};

// Reads a header row "home,away" and 13 rows of team names (UTF-8) and
// returns them as TeamNames, home sides then away sides. Throws an Error
// that names the file, the row and the column: a row without two fields, a
// name that is empty, holds a control byte or a character without a
// Shift-JIS form or is longer than 6 bytes, a 14th row or fewer than 13.
PairingsCard ReadPairingsCsv(const std::filesystem::path& path);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CSV_PAIRINGS_CSV_H_
