#include "data/text/shift_jis_width.h"

namespace kanaboshi {
namespace {

constexpr std::string_view kFullWidthSpace = "\x81\x40";

// The second bytes of ０, Ａ and ａ after the lead byte 82; each run of
// characters follows in the order of ASCII.
constexpr unsigned char kFullWidthLead = 0x82;
constexpr struct {
  unsigned char first_trail;
  char first, last;
} kFullWidthRuns[] = {{0x4F, '0', '9'}, {0x60, 'A', 'Z'}, {0x81, 'a', 'z'}};

// The half-width form of the double-byte `character`, or 0 when it has none.
char HalfWidthForm(std::string_view character) {
  if (character.size() != 2 || static_cast<unsigned char>(character[0]) != kFullWidthLead) {
    return 0;
  }
  const unsigned char trail = static_cast<unsigned char>(character[1]);
  for (const auto& run : kFullWidthRuns) {
    if (trail >= run.first_trail && trail <= run.first_trail + (run.last - run.first)) {
      return static_cast<char>(run.first + (trail - run.first_trail));
    }
  }
  return 0;
}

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

std::string_view TrimSpaces(std::string_view text) {
  // The first byte always starts a character, so the front needs no walk.
  while (true) {
    if (text.starts_with(' ')) {
      text.remove_prefix(1);
    } else if (text.starts_with(kFullWidthSpace)) {
      text.remove_prefix(kFullWidthSpace.size());
    } else {
      return TrimTrailingSpaces(text);
    }
  }
}

std::string FoldAlphanumerics(std::string_view text) {
  std::string folded;
  for (size_t at = 0; at < text.size();) {
    const std::string_view character = text.substr(at, CharacterLength(text, at));
    at += character.size();
    const char half = character.size() == 1 ? character[0] : HalfWidthForm(character);
    if (half >= 'a' && half <= 'z') {
      folded += static_cast<char>(half - 'a' + 'A');
    } else if (half) {
      folded += half;
    } else {
      folded += character;
    }
  }
  return folded;
}

}  // namespace kanaboshi
