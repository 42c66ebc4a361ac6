// The parse and format pairs of both line files and the Shift-JIS widths of
// their names.
#include <gtest/gtest.h>

#include "data/format/rating_format.h"
#include "data/format/round_card_format.h"
#include "data/format/team_name.h"
#include "data/text/shift_jis.h"
#include "data/text/shift_jis_width.h"

namespace kanaboshi {
namespace {

namespace rf = rating_format;
namespace cf = round_card_format;

// Names fill a field of six bytes, three double-byte characters. The last pair, 81 40, is the
// full-width space that fills up a name of two characters.
const std::string kKashima = "\x8E\xAD\x93\x87\x81\x40";  // 鹿島　
const std::string kIwata = "\x94\xD6\x93\x63\x81\x40";    // 磐田　

// A rating line is a name of 6 bytes, two numbers of 2 bytes each and CR LF, 12 bytes in all.
// There is no separator: "3005" is 30 and 05, told apart by position.
TEST(RatingFormatTest, TheWorkedExampleBothWays) {
  const std::string line = rf::FormatRatingLine(kKashima, rf::PointsText(30), rf::PointsText(5));
  EXPECT_EQ(line, kKashima + "3005\r\n");
  const rf::RatingFields fields = rf::ParseRatingLine(line);
  EXPECT_EQ(fields.name, kKashima);
  EXPECT_EQ(fields.base_points, "30");
  EXPECT_EQ(fields.home_points, "05");
  EXPECT_FALSE(rf::IsSkippedLine(line));
  // A line whose ten bytes are ASCII spaces is skipped. Full-width spaces in the name do not make
  // a line blank, as the next check shows.
  EXPECT_TRUE(rf::IsSkippedLine(std::string(10, ' ') + "\r\n"));
  EXPECT_FALSE(
      rf::IsSkippedLine("\x81\x40\x81\x40\x81\x40"
                        "1010\r\n"));
}

// The field has two bytes, so the range is -9 to 99: a number such as -10 or 100 would need three
// and shift what follows it.
TEST(RatingFormatTest, PointsTextIsTwoCharactersOverTheWholeRange) {
  const std::pair<int32_t, std::string_view> cases[] = {{0, "00"},  {5, "05"},  {30, "30"},
                                                        {99, "99"}, {-1, "-1"}, {-9, "-9"}};
  for (const auto& [points, text] : cases) EXPECT_EQ(rf::PointsText(points), text) << points;
}

TEST(RoundCardFormatTest, TheWorkedExamplesBothWays) {
  // All three kinds of line have 17 bytes. The header is 2 for 第, 3 for the number, 2 for 回, 8
  // spaces and CR LF.
  const std::string header = cf::FormatHeaderLine(32);
  EXPECT_EQ(header, "\x91\xE6\x20\x33\x32\x89\xF1" + std::string(8, ' ') + "\r\n");
  // The number comes back as its three bytes of text, leading space included, not as an integer.
  EXPECT_EQ(cf::ParseHeaderLine(header), " 32");
  // The literal is split because a hex escape takes every hex digit that follows: "\xE6105" would
  // be read as one escape.
  EXPECT_EQ(cf::HeaderText(105),
            "\x91\xE6"
            "105\x89\xF1");
  EXPECT_EQ(cf::ParseHeaderLine(cf::FormatMatchLine(kKashima, kIwata, '1')), std::nullopt);

  const std::string match = cf::FormatMatchLine(kKashima, kIwata, '1');
  // 6 + 1 + 6 + 1 + 1 bytes and CR LF make 17 here as well.
  EXPECT_EQ(match, kKashima + " " + kIwata + " 1\r\n");
  const cf::MatchFields fields = cf::ParseMatchLine(match);
  EXPECT_EQ(fields.home, kKashima);
  EXPECT_EQ(fields.away, kIwata);
  EXPECT_EQ(fields.result, '1');

  const std::string prize = cf::FormatPrizeLine(1, 1234560);
  // The amount is right-aligned in the nine bytes from offset 4, behind the class digit, the two
  // bytes of 等 and a space. 1234560 has seven digits, so two spaces of the field stand before it.
  EXPECT_EQ(prize, "1\x93\x99   1234560  \r\n");
  ASSERT_EQ(prize.size(), cf::kLineBytes);
  const auto parsed = cf::ParsePrizeLine(prize);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->prize_class, 1);
  EXPECT_EQ(parsed->amount, "  1234560");
  // The largest prize has nine digits and fills the field without a space.
  EXPECT_EQ(cf::FormatPrizeLine(3, cf::kPrizeMax).substr(4, 9), "999999999");
}

TEST(RoundCardFormatTest, AHeaderBearsTheRoundWhoseHeaderTextItBeginsWith) {
  const std::string dai = "\x91\xE6", kai = "\x89\xF1";
  // HeaderRound is stricter than ParseHeaderLine: the line must begin with exactly the text that
  // would be written for the round. That rules out "045", a negative number, a missing 回 and a
  // fourth digit, even where a number could be read.
  const struct {
    std::string number;  // the three bytes after "第"
    std::string after;   // the bytes after them
    std::optional<int32_t> round;
  } cases[] = {
      {" 32", kai, 32},
      {"  0", kai, 0},
      {"999", kai, 999},
      {"045", kai, std::nullopt},  // "%3d" writes 45 with a space
      {" 45", "XX", std::nullopt},
      {" -5", kai, std::nullopt},
      {"100", "0" + kai, std::nullopt},
      {"4 5", kai, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::string line = dai + c.number + c.after + "        \r\n";
    EXPECT_EQ(cf::HeaderRound(line), c.round) << c.number << c.after;
  }
  EXPECT_EQ(cf::HeaderRound(cf::FormatHeaderLine(105)), 105);
  EXPECT_EQ(cf::HeaderRound(cf::FormatMatchLine(kKashima, kIwata, '1')), std::nullopt);
}

TEST(RoundCardFormatTest, OnlyThreeClassesArePrizeLines) {
  EXPECT_EQ(cf::ParsePrizeLine(cf::FormatPrizeLine(2, 7))->prize_class, 2);
  std::string line = cf::FormatPrizeLine(3, 7);
  // Changes the class digit and nothing else, so that digit alone must make the line no prize
  // line.
  line[0] = '4';
  EXPECT_EQ(cf::ParsePrizeLine(line), std::nullopt);
  EXPECT_EQ(cf::ParsePrizeLine(cf::FormatHeaderLine(32)), std::nullopt);
}

TEST(RoundCardFormatTest, ResultBytes) {
  // Having a value and being a valid mark are separate questions. '-' stands for an undecided
  // match and has the value 99, while '3' has the value 3 but is no mark. A byte that is neither a
  // digit nor '-' has no value.
  const struct {
    char byte;
    std::optional<int32_t> value;
    bool mark;
  } cases[] = {{'1', 1, true},
               {'0', 0, true},
               {'2', 2, true},
               {'-', 99, true},
               {'3', 3, false},
               {' ', std::nullopt, false},
               {'x', std::nullopt, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(cf::ResultValue(c.byte), c.value) << c.byte;
    EXPECT_EQ(cf::IsResultMark(c.byte), c.mark) << c.byte;
  }
}

// FitField cuts at the end and fills with spaces on the left. When the cut would fall inside a
// double-byte character, the whole character goes: "ab" and 柏 are 4 bytes, so a width of 3 leaves
// "ab" and one space in front. Half a character would take the next byte as its second half.
TEST(SjisWidthTest, FitsAndTrimsOnCharacterBoundaries) {
  const std::string kashiwa = Utf8ToSjis("柏");
  EXPECT_EQ(FitField(kashiwa + "ab", 3), kashiwa + "a");
  EXPECT_EQ(FitField("ab" + kashiwa, 3), " ab");  // 柏 would be split
  EXPECT_EQ(FitField("a", 3), "  a");
  EXPECT_EQ(FittingLength("ab" + kashiwa, 4), 4u);
  // Both ASCII and full-width spaces are trimmed, in any mixture. The cases with 88 81 40 need the
  // character boundaries to be known, because the last two bytes alone look like a full-width
  // space.
  const struct {
    std::string text, trimmed;
  } cases[] = {
      {kKashima, kKashima.substr(0, 4)},
      {kashiwa + "\x81\x40\x81\x40", kashiwa},
      {kashiwa + " \x81\x40 ", kashiwa},
      {"   ", ""},
      // 88 81 is one character: the 40 behind it is "@", not half a space.
      {"\x88\x81\x40", "\x88\x81\x40"},
      {"\x88\x81\x40\x81\x40", "\x88\x81\x40"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimTrailingSpaces(c.text), c.trimmed) << c.text;
}

TEST(TeamNameTest, NamesAreSixBytesComparedWholeAndTheEmptyNameEqualsNone) {
  const std::string kashiwa = Utf8ToSjis("柏　　");
  const struct {
    std::string a, b;  // "" for the empty name
    bool equal;
  } cases[] = {
      {kashiwa, kashiwa, true},
      {"", "", true},
      {kashiwa, Utf8ToSjis("柏") + "    ", false},  // filled with ASCII spaces
      {"ABCDEF", "ABCDEG", false},                  // alike in all but the last byte
      {"ABCDEF", "BBCDEF", false},                  // and in all but the first
      {"", std::string(6, '\0'), false},
      {"", "      ", false},
  };
  // The empty name needs the default constructor, since the one that takes bytes throws for any
  // length but six.
  auto name = [](std::string_view bytes) { return bytes.empty() ? TeamName() : TeamName(bytes); };
  for (const auto& c : cases) {
    const TeamName a = name(c.a), b = name(c.b);
    EXPECT_EQ(a == b, c.equal) << SjisToUtf8(c.a) << " / " << SjisToUtf8(c.b);
    // The order must agree with equality: two different names are ordered one way or the other,
    // and equal ones are not. This also places the empty name apart from six NULs and six spaces.
    EXPECT_EQ(a < b || b < a, !c.equal) << SjisToUtf8(c.a) << " / " << SjisToUtf8(c.b);
    EXPECT_EQ(std::string_view(a), c.a);
    EXPECT_EQ(a.empty(), c.a.empty());
  }
  // Only a 6-byte field makes a name; a text from outside goes through
  // CanonicalTeamName.
  for (std::string_view bytes : {"", "ABCDE", "ABCDEFG"})
    EXPECT_THROW(TeamName{bytes}, std::length_error) << bytes.size();
}

TEST(TeamNameTest, CanonicalNamesAreSixBytes) {
  // Short names are filled with full-width spaces while two bytes are left, then with an ASCII
  // space for a single one: "ABC" gets one of each, 3 + 2 + 1 = 6. Names longer than six bytes,
  // such as 横浜ＦＣ with eight, give no name instead of being cut.
  const struct {
    std::string_view utf8;
    std::optional<std::string_view> name;
  } cases[] = {
      {"柏", "柏　　"},      {"鹿島", "鹿島　"},         {"横浜Ｍ", "横浜Ｍ"},
      {"鹿島　 ", "鹿島　"}, {"ABC", "ABC　 "},          {"ABCDE", "ABCDE "},
      {"", "　　　"},        {"横浜ＦＣ", std::nullopt}, {"ABCDEFG", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto name = CanonicalTeamName(Utf8ToSjis(c.utf8));
    if (!c.name) {
      EXPECT_EQ(name, std::nullopt) << c.utf8;
      continue;
    }
    ASSERT_TRUE(name) << c.utf8;
    EXPECT_EQ(SjisToUtf8(*name), *c.name) << c.utf8;
    EXPECT_EQ(std::string_view(*name).size(), kTeamNameBytes);
    // TeamNameText takes the filling off again, so what is shown equals the input without its
    // trailing spaces.
    EXPECT_EQ(SjisToUtf8(TeamNameText(*name)), SjisToUtf8(TrimTrailingSpaces(Utf8ToSjis(c.utf8))));
  }
}

}  // namespace
}  // namespace kanaboshi
