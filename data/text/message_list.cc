/*
 * Turns the list into entries and throws at the first bad line. ParseMessageList cuts off one line
 * at a time and hands each that is neither blank nor a comment to ParseEntry, which separates name
 * and quoted text. TextInSjis then walks that text by UTF-8 characters, and CharacterInSjis
 * converts each one. The line number is passed down so that an error at any depth can carry it.
 */
#include "data/text/message_list.h"

#include <map>
#include <optional>

#include "data/text/shift_jis.h"

namespace kanaboshi {
namespace {

bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The name at the front of `line`: "k", a capital letter, then letters and
// digits, so that it is a C++ name of our style and never a keyword.
std::string_view NameAtFront(std::string_view line) {
  if (line.size() < 2 || line[0] != 'k' || line[1] < 'A' || line[1] > 'Z') return {};
  size_t end = 2;
  while (end < line.size() && IsAsciiLetterOrDigit(line[end])) ++end;
  return line.substr(0, end);
}

// The length of the UTF-8 sequence that `lead` starts, 0 when none.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could only start overlong forms, and a lead above F4 would go past U+10FFFF, so they
  // give 0.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// One character of a text in Shift-JIS, checked to decode to itself again.
std::string CharacterInSjis(std::string_view character, size_t line) {
  const auto byte = static_cast<unsigned char>(character[0]);
  if (byte < 0x20 || byte == 0x7F) throw MessageListError(line, "control character in the text");
  const std::optional<std::string> sjis = Utf8ToSjisStrict(character);
  if (!sjis) {
    throw MessageListError(line, "\"" + std::string(character) + "\" has no Shift-JIS form");
  }
  const std::string back = SjisToUtf8(*sjis);
  if (back != character) {
    throw MessageListError(line, "\"" + std::string(character) +
                                     "\" comes back from Shift-JIS as \"" + back +
                                     "\": write that instead");
  }
  return *sjis;
}

std::string TextInSjis(std::string_view text, size_t line) {
  std::string sjis;
  for (size_t at = 0; at < text.size();) {
    const size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
    // The length is tested first, so the loop below never reads past the end of the text.
    bool whole = length > 0 && at + length <= text.size();
    for (size_t i = 1; whole && i < length; ++i) {
      whole = (static_cast<unsigned char>(text[at + i]) & 0xC0) == 0x80;
    }
    if (!whole) throw MessageListError(line, "malformed UTF-8 in the text");
    sjis += CharacterInSjis(text.substr(at, length), line);
    at += length;
  }
  return sjis;
}

// An entry's line: kName, spaces, "text".
MessageEntry ParseEntry(std::string_view line, size_t number) {
  const std::string_view name = NameAtFront(line);
  const size_t open = line.find_first_not_of(' ', name.size());
  const bool spaced = !name.empty() && open != name.size() && open != std::string_view::npos;
  // A lone quote would serve as both the opening and the closing one; asking for two characters
  // from open on also keeps the length below from wrapping around.
  if (!spaced || line[open] != '"' || line.size() - open < 2 || line.back() != '"') {
    throw MessageListError(number, "not an entry: kName \"text\"");
  }
  // For kAb "x" the name has 3 characters, open is 4 and the line's size 7, so the text is 1
  // character long. Quotes inside the text stay, with no escapes.
  const std::string_view text = line.substr(open + 1, line.size() - open - 2);
  return {std::string(name), std::string(text), TextInSjis(text, number), number};
}

}  // namespace

MessageListError::MessageListError(size_t line, const std::string& what)
    : std::runtime_error(what), line_(line) {}

std::vector<MessageEntry> ParseMessageList(std::string_view list) {
  std::vector<MessageEntry> entries;
  std::map<std::string, size_t, std::less<>> line_of_name;
  size_t number = 0;
  while (!list.empty()) {
    ++number;
    const size_t end = list.find('\n');
    std::string_view line = list.substr(0, end);
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // A # behind leading spaces starts no comment: that line goes to ParseEntry, which refuses it.
    if (line.find_first_not_of(' ') == std::string_view::npos || line.starts_with('#')) continue;
    MessageEntry entry = ParseEntry(line, number);
    // For a name already present emplace changes nothing, and named points to the earlier element
    // with its line.
    const auto [named, first] = line_of_name.emplace(entry.name, number);
    if (!first) {
      throw MessageListError(
          number, entry.name + " is named twice, first on line " + std::to_string(named->second));
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace kanaboshi
