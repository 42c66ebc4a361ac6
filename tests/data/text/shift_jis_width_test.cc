#include "data/text/shift_jis_width.h"

#include <gtest/gtest.h>

#include <string>

namespace kanaboshi {
namespace {

// A character is cut or folded whole only when its first byte is known as a
// lead byte: the ends of both lead byte ranges and the bytes just outside.
TEST(ShiftJisWidthTest, LeadBytesAtTheEndsOfTheirRangesStartTwoByteCharacters) {
  const struct {
    unsigned char first;
    bool lead;
  } cases[] = {
      {0x80, false}, {0x81, true}, {0x9F, true}, {0xA0, false},
      {0xDF, false}, {0xE0, true}, {0xFC, true}, {0xFD, false},
  };
  for (const auto& c : cases) {
    // With a lead byte, "a" is the second half of one character (9F 61 is 歛).
    const std::string text = std::string(1, static_cast<char>(c.first)) + "a";
    EXPECT_EQ(IsSjisLeadByte(c.first), c.lead) << int{c.first};
    EXPECT_EQ(FittingLength(text, 1), c.lead ? 0u : 1u) << int{c.first};
    EXPECT_EQ(FoldAlphanumerics(text), c.lead ? text : text.substr(0, 1) + "A") << int{c.first};
  }
}

// A lead byte that ends the text has no second half: it is one byte, and a
// field made of it keeps its width, so that the line around it does not shift.
TEST(ShiftJisWidthTest, ALeadByteThatEndsTheTextIsOneByte) {
  EXPECT_EQ(FittingLength("x\x81", 6), 2u);
  EXPECT_EQ(FitField("x\x81", 6), "    x\x81");
  EXPECT_EQ(TrimTrailingSpaces("x\x81"), "x\x81");
  EXPECT_EQ(FoldAlphanumerics("a\x81"), "A\x81");
}

}  // namespace
}  // namespace kanaboshi
