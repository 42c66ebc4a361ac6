/*
 * Turns a two-column CSV of team names into a card whose pairings lie in one flat array, home
 * sides first and away sides after them, and keeps the file row of each match. A refusal raised
 * later for a slot is led back through those rows to the field it came from.
 */
#include "data/csv/pairings_csv.h"

#include <variant>

#include "data/csv/csv_reader.h"
#include "data/csv/csv_team_name.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

const std::vector<std::string_view> kColumns = {"home", "away"};

}  // namespace

Error PairingsCard::AtTeam(const TeamSlotError& error) const {
  // Undoes the index used when reading: with 13 matches, slot 15 gives 15 / 13 = 1, the away
  // column, and 15 % 13 = 2, the third match.
  const size_t side = error.slot() / f::kMatches;
  return CsvFieldError(name, rows[error.slot() % f::kMatches], side + 1, kColumns[side],
                       error.message());
}

PairingsCard ReadPairingsCsv(const std::filesystem::path& path) {
  CsvReader reader(path, path.filename().string());
  reader.ReadHeader(kColumns);
  PairingsCard card;
  card.name = reader.name();
  size_t matches = 0;
  CsvRow row;
  while (reader.Next(&row)) {
    // Tested ahead of the fields, so that a row too many is refused as such even when malformed,
    // and no index runs past the card's arrays.
    if (matches == f::kMatches)
      throw CsvRowError(reader.name(), row.number, messages::kPairingsTooMany);
    ExpectCsvFields(reader, row, kColumns);
    for (size_t side = 0; side < kColumns.size(); ++side) {
      std::variant<std::string, const char*> name = TeamNameFromCsv(row.fields[side]);
      if (const char** reason = std::get_if<const char*>(&name))
        throw CsvFieldError(reader.name(), row.number, side + 1, kColumns[side], *reason);
      card.pairings[side * f::kMatches + matches] = std::get<std::string>(std::move(name));
    }
    card.rows[matches++] = row.number;
  }
  if (matches < f::kMatches)
    throw Error(SjisFormat(messages::kPairingsTooFew, reader.name().c_str(), matches));
  return card;
}

}  // namespace kanaboshi
