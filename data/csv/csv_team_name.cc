/*
 * Takes a CSV field through a chain of steps to a canonical Shift-JIS team name; the first step
 * that fails returns its own message, and the length is judged last, on the converted bytes.
 */
#include "data/csv/csv_team_name.h"

#include <optional>

#include "data/csv/csv_reader.h"
#include "data/format/team_name.h"
#include "data/text/messages.h"
#include "data/text/shift_jis.h"

namespace kanaboshi {
namespace {

bool HasControlByte(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

std::variant<std::string, const char*> TeamNameFromCsv(std::string_view field) {
  const std::string_view text = CsvTextValue(field);
  if (text.empty()) return messages::kCsvTeamNameEmpty;
  // Ahead of the conversion, so a tab or DEL gets this message and no other.
  if (HasControlByte(text)) return messages::kCsvTeamNameControl;
  const std::optional<std::string> sjis = Utf8ToSjisStrict(text);
  if (!sjis) return messages::kCsvNoSjisForm;
  const std::optional<TeamName> name = CanonicalTeamName(*sjis);
  if (!name) return messages::kCsvTeamNameTooLong;
  return std::string(*name);
}

}  // namespace kanaboshi
