/*
 * Takes a CSV field to its stored name in a fixed order, mark off, checks, Shift-JIS, canonical
 * form, and returns the message of the first step that fails.
 */
#include "data/csv_team_name.h"

#include <optional>

#include "data/csv_reader.h"
#include "data/shift_jis.h"
#include "data/team_name.h"

namespace kanaboshi {
namespace {

// チーム名が Shift-JIS で 6 バイトに収まりません
constexpr char kTooLong[] =
    "\x83\x60\x81\x5B\x83\x80\x96\xBC\x82\xAA Shift-JIS \x82\xC5 6 "
    "\x83\x6F\x83\x43\x83\x67\x82\xC9\x8E\xFB\x82\xDC\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
// チーム名が空です
constexpr char kEmptyName[] = "\x83\x60\x81\x5B\x83\x80\x96\xBC\x82\xAA\x8B\xF3\x82\xC5\x82\xB7";
// チーム名に制御文字があります
constexpr char kControl[] =
    "\x83\x60\x81\x5B\x83\x80\x96\xBC\x82\xC9\x90\xA7\x8C\xE4\x95\xB6\x8E\x9A\x82\xAA\x82\xA0\x82"
    "\xE8\x82\xDC\x82\xB7";
// Shift-JIS にない文字があります
constexpr char kNoSjisForm[] =
    "Shift-JIS \x82\xC9\x82\xC8\x82\xA2\x95\xB6\x8E\x9A\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7";

bool HasControlByte(std::string_view text) {
  for (unsigned char c : text) {
    // c is unsigned because a signed char would make UTF-8 bytes from 0x80 up negative, so
    // Japanese names would count as control text.
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

std::variant<std::string, const char*> TeamNameFromCsv(std::string_view field) {
  const std::string_view text = CsvTextValue(field);
  if (text.empty()) return kEmptyName;
  if (HasControlByte(text)) return kControl;
  const std::optional<std::string> sjis = Utf8ToSjisStrict(text);
  if (!sjis) return kNoSjisForm;
  // The length is judged only after conversion, since the limit counts Shift-JIS bytes: three
  // kanji take 9 bytes in UTF-8 but 6 here.
  std::optional<std::string> name = CanonicalTeamName(*sjis);
  if (!name) return kTooLong;
  return std::move(*name);
}

}  // namespace kanaboshi
