#include "data/pasted_pairings.h"

#include <csv.h>

#include "data/error.h"
#include "data/round_card_format.h"
#include "data/sjis_format.h"
#include "data/sjis_width.h"

namespace kanaboshi {
namespace {

// 貼り付ける組み合わせがありません。
constexpr char kNothing[] =
    "\x93\x5C\x82\xE8\x95\x74\x82\xAF\x82\xE9\x91\x67\x82\xDD\x8D\x87\x82\xED\x82\xB9\x82\xAA\x82"
    "\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// 貼り付けられるのは 13 試合までです（%zu 行あります）。
constexpr char kTooManyLines[] =
    "\x93\x5C\x82\xE8\x95\x74\x82\xAF\x82\xE7\x82\xEA\x82\xE9\x82\xCC\x82\xCD 13 "
    "\x8E\x8E\x8D\x87\x82\xDC\x82\xC5\x82\xC5\x82\xB7\x81\x69%zu "
    "\x8D\x73\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81\x6A\x81\x42";
// %zu 行目にホームとアウェイの二つのチーム名がありません。各行をタブかカンマで区切ってください。
constexpr char kNotTwoNames[] =
    "%zu "
    "\x8D\x73\x96\xDA\x82\xC9\x83\x7A\x81\x5B\x83\x80\x82\xC6\x83\x41\x83\x45\x83\x46\x83\x43\x82"
    "\xCC\x93\xF1\x82\xC2\x82\xCC\x83\x60\x81\x5B\x83\x80\x96\xBC\x82\xAA\x82\xA0\x82\xE8\x82\xDC"
    "\x82\xB9\x82\xF1\x81\x42\x8A\x65\x8D\x73\x82\xF0\x83\x5E\x83\x75\x82\xA9\x83\x4A\x83\x93\x83"
    "\x7D\x82\xC5\x8B\xE6\x90\xD8\x82\xC1\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81\x42";

// The lines of `text` up to its last one that is not blank. Tab, comma,
// CR and LF are never trail bytes, so the Shift-JIS bytes are cut safely.
std::vector<std::string_view> LinesUpToLastFilled(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = std::min(text.find_first_of("\r\n"), text.size());
    lines.push_back(text.substr(0, end));
    const size_t next = text.substr(end).starts_with("\r\n") ? end + 2 : end + 1;
    text.remove_prefix(std::min(next, text.size()));
  }
  while (!lines.empty() && TrimSpaces(lines.back()).empty()) lines.pop_back();
  return lines;
}

// A tab and a line end are fields' own bytes here, not spaces to drop.
int IsHalfWidthSpace(unsigned char c) { return c == ' '; }

void AddField(void* text, size_t size, void* fields) {
  std::string_view field(static_cast<const char*>(text), size);
  static_cast<std::vector<std::string>*>(fields)->emplace_back(TrimSpaces(field));
}

// The fields of `line` cut at `delimiter`, each without its spaces.
std::vector<std::string> LineFields(std::string_view line, unsigned char delimiter) {
  csv_parser parser;
  if (csv_init(&parser, 0) != 0) throw OutOfMemoryError();
  csv_set_delim(&parser, delimiter);
  csv_set_space_func(&parser, IsHalfWidthSpace);
  std::vector<std::string> fields;
  const bool parsed =
      csv_parse(&parser, line.data(), line.size(), AddField, nullptr, &fields) == line.size() &&
      csv_fini(&parser, AddField, nullptr, &fields) == 0;
  csv_free(&parser);
  // Without CSV_STRICT the parse only stops when memory runs out.
  if (!parsed) throw OutOfMemoryError();
  return fields;
}

}  // namespace

std::variant<std::vector<PastedPairing>, std::string> ParsePastedPairings(std::string_view sjis) {
  const std::vector<std::string_view> lines = LinesUpToLastFilled(sjis);
  if (lines.empty()) return kNothing;
  if (lines.size() > round_card_format::kMatches) return SjisFormat(kTooManyLines, lines.size());
  std::vector<PastedPairing> pairings;
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool tabbed = lines[i].find('\t') != std::string_view::npos;
    std::vector<std::string> fields = LineFields(lines[i], tabbed ? '\t' : ',');
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    if (fields.size() != 2 || fields[0].empty()) return SjisFormat(kNotTwoNames, i + 1);
    pairings.push_back({std::move(fields[0]), std::move(fields[1])});
  }
  return pairings;
}

std::optional<std::string> PastedName(std::string_view sjis) {
  const std::vector<std::string_view> lines = LinesUpToLastFilled(sjis);
  if (lines.size() != 1 || lines[0].find_first_of("\t,") != std::string_view::npos) {
    return std::nullopt;
  }
  return std::string(TrimSpaces(lines[0]));
}

}  // namespace kanaboshi
