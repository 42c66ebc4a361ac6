#include "data/sjis_width.h"

namespace kanaboshi {
namespace {

constexpr std::string_view kFullWidthSpace = "\x81\x40";

// The byte length of the character that starts at `at`.
size_t CharacterLength(std::string_view text, size_t at) {
  const bool double_byte =
      IsSjisLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size();
  return double_byte ? 2 : 1;
}

}  // namespace

bool IsSjisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

size_t FittingLength(std::string_view text, size_t width) {
  size_t kept = 0;
  while (kept < text.size()) {
    const size_t next = kept + CharacterLength(text, kept);
    if (next > width) break;
    kept = next;
  }
  return kept;
}

std::string FitField(std::string_view text, size_t width) {
  const size_t kept = FittingLength(text, width);
  std::string field(width - kept, ' ');
  field.append(text.substr(0, kept));
  return field;
}

std::string_view TrimTrailingSpaces(std::string_view text) {
  // Walk forward, since only character boundaries tell a space from the
  // trail byte of another character; remember where the spaces began.
  size_t end = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t length = CharacterLength(text, at);
    const std::string_view character = text.substr(at, length);
    at += length;
    if (character != " " && character != kFullWidthSpace) end = at;
  }
  return text.substr(0, end);
}

}  // namespace kanaboshi
