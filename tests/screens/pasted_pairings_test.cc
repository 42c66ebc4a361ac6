// Pairings pasted as tab- or comma-separated lines, and what is refused.
#include "screens/pasted_pairings.h"

#include <gtest/gtest.h>

#include "data/text/shift_jis.h"

namespace kanaboshi {
namespace {

// The pairings one a line, "home|away" in UTF-8, or the refusal.
std::string Dump(const std::variant<std::vector<PastedPairing>, std::string>& parsed) {
  // The leading "! " keeps a refusal from passing for a list of pairings. Once the string is ruled
  // out, std::get below cannot throw.
  if (const auto* reason = std::get_if<std::string>(&parsed)) return "! " + SjisToUtf8(*reason);
  std::string lines;
  for (const PastedPairing& pairing : std::get<std::vector<PastedPairing>>(parsed)) {
    lines += SjisToUtf8(pairing.home) + "|" + SjisToUtf8(pairing.away) + "\n";
  }
  return lines;
}

// `line` `count` times, each with `end`.
std::string Repeated(std::string_view line, size_t count, std::string_view end = "\n") {
  std::string text;
  // The last copy gets its line end too, so 13 copies make 13 lines and a trailing line end, not a
  // 14th line.
  for (size_t i = 0; i < count; ++i) text.append(line).append(end);
  return text;
}

// Outer spaces of both widths, blank lines at the end and an empty cell after the second name are
// dropped. Thirteen lines are the most that pass; the next test refuses 14.
TEST(PastedPairingsTest, TabAndCommaLinesGiveTheirNames) {
  const struct {
    std::string utf8, pairings;
  } cases[] = {
      {"鹿島\t横浜Ｍ", "鹿島|横浜Ｍ\n"},
      {"鹿島,横浜Ｍ\n柏,磐田\n", "鹿島|横浜Ｍ\n柏|磐田\n"},
      {" 鹿島 \t　横浜Ｍ　\r\n柏\t磐田\r\n\r\n", "鹿島|横浜Ｍ\n柏|磐田\n"},
      {"鹿島\t横浜Ｍ\r柏\t磐田", "鹿島|横浜Ｍ\n柏|磐田\n"},  // old Mac line ends
      {"鹿島\t横浜Ｍ\t\n", "鹿島|横浜Ｍ\n"},                 // a spreadsheet's empty cell
      {"\"鹿島, 茨城\",横浜Ｍ", "鹿島, 茨城|横浜Ｍ\n"},      // CSV quotes
      {"鹿島\t横浜,Ｍ", "鹿島|横浜,Ｍ\n"},                   // tabs win over commas
      {Repeated("鹿島\t横浜Ｍ", 13, "\r\n"), Repeated("鹿島|横浜Ｍ", 13)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Dump(ParsePastedPairings(Utf8ToSjis(c.utf8))), c.pairings) << c.utf8;
  }
}

// `line` counts from 1. The two literals join into one message.
std::string NotTwoNames(int line) {
  return std::to_string(line) +
         " 行目にホームとアウェイの二つのチーム名がありません。"
         "各行をタブかカンマで区切ってください。";
}

TEST(PastedPairingsTest, RefusesWhatIsNoCard) {
  const struct {
    std::string utf8, reason;
  } cases[] = {
      {"", "貼り付ける組み合わせがありません。"},
      {"\r\n \n", "貼り付ける組み合わせがありません。"},
      {Repeated("鹿島\t横浜Ｍ", 14), "貼り付けられるのは 13 試合までです（14 行あります）。"},
      {"鹿島", NotTwoNames(1)},
      {"鹿島\t横浜Ｍ\n柏", NotTwoNames(2)},
      {"鹿島\t横浜Ｍ\n\n柏\t磐田", NotTwoNames(2)},
      {"鹿島,横浜Ｍ,柏", NotTwoNames(1)},
      {"\t横浜Ｍ", NotTwoNames(1)},
      {"鹿島, ", NotTwoNames(1)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Dump(ParsePastedPairings(Utf8ToSjis(c.utf8))), "! " + c.reason) << c.utf8;
  }
}

// One name passes with its outer spaces and line ends removed. A separator or a second filled line
// means more than one name and gives nullopt.
TEST(PastedPairingsTest, OneNameIsForOneBox) {
  const struct {
    std::string_view utf8;
    std::optional<std::string_view> name;
  } cases[] = {
      {"Ｆ東京", "Ｆ東京"},
      {"Ｆ東京\r\n", "Ｆ東京"},
      {" Ｆ東京　\n\n", "Ｆ東京"},
      {"Ｆ東京\t浦和", std::nullopt},
      {"Ｆ東京,浦和", std::nullopt},
      {"Ｆ東京\n浦和", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    // An empty optional is not equal to one holding "", so returning an empty name for empty text
    // would fail.
    std::optional<std::string> expected;
    if (c.name) expected = Utf8ToSjis(*c.name);
    EXPECT_EQ(PastedName(Utf8ToSjis(c.utf8)), expected) << c.utf8;
  }
}

}  // namespace
}  // namespace kanaboshi
