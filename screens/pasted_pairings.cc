#include "screens/pasted_pairings.h"

#include <csv.h>

#include "data/format/round_card_format.h"
#include "data/io/error.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"
#include "data/text/shift_jis_width.h"

namespace kanaboshi {
namespace {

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
  if (lines.empty()) return messages::kPasteNothing;
  if (lines.size() > round_card_format::kMatches)
    return SjisFormat(messages::kPasteTooManyLines, lines.size());
  std::vector<PastedPairing> pairings;
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool tabbed = lines[i].find('\t') != std::string_view::npos;
    std::vector<std::string> fields = LineFields(lines[i], tabbed ? '\t' : ',');
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    if (fields.size() != 2 || fields[0].empty())
      return SjisFormat(messages::kPasteNotTwoNames, i + 1);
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
