// Names typed into the card editor matched to the teams on file, and the
// faults that keep a card from being registered.
#include "screens/card_entry.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/text/shift_jis.h"
#include "data/text/shift_jis_width.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::kTeamsUtf8;
using test_support::Team;

// Folding turns full-width letters and digits into ASCII and raises lower case. "０９ＡＺａｚ" holds
// both ends of each range, so a bound that is off by one shows up.
TEST(CardEntryTest, WidthsAndSpacesFoldOnCharacterBoundaries) {
  const struct {
    std::string sjis, folded;
  } cases[] = {
      {Utf8ToSjis("Ｆ東京"), "F" + Utf8ToSjis("東京")},
      {Utf8ToSjis("０９ＡＺａｚ"), "09AZAZ"},
      {"fc 09", "FC 09"},
      // ヂ is 83 61: its trail byte is no "a" to raise.
      {Utf8ToSjis("ヂ"), Utf8ToSjis("ヂ")},
      {Utf8ToSjis("ＦＣ岐阜"), "FC" + Utf8ToSjis("岐阜")},
      // 8E 82 is one character: the 60 behind it is "`", not half of "Ａ".
      {"\x8E\x82\x60", "\x8E\x82\x60"},
      // Full-width signs are no letters.
      {Utf8ToSjis("＋－"), Utf8ToSjis("＋－")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FoldAlphanumerics(c.sjis), c.folded) << SjisToUtf8(c.sjis);
  }
  // The bytes 81 40 are the full-width space in Shift_JIS. Spaces of both widths go from both ends
  // in any mixture, the one inside "横浜 Ｍ" stays, and a name of nothing but spaces becomes empty.
  const struct {
    std::string sjis, trimmed;
  } spaces[] = {
      {" \x81\x40" + Utf8ToSjis("柏") + "\x81\x40 ", Utf8ToSjis("柏")},
      {Utf8ToSjis("横浜 Ｍ"), Utf8ToSjis("横浜 Ｍ")},
      {"\x81\x40 \x81\x40", ""},
  };
  for (const auto& c : spaces) EXPECT_EQ(TrimSpaces(c.sjis), c.trimmed) << SjisToUtf8(c.sjis);
  // FoldTeamName does both jobs: the outer spaces go and "ｆ" becomes "F".
  EXPECT_EQ(FoldTeamName(Utf8ToSjis(" ｆ東京　")), "F" + Utf8ToSjis("東京"));
}

TEST(CardEntryTest, TypedNamesStandForTheTeamsAsFiled) {
  // Typed and filed names are compared in folded form, so the width may differ on either side:
  // "F東京" finds a full-width entry and "ＦＣ岐阜" a half-width one. The answer is the filed string
  // itself, never the typed spelling. A name must match as a whole, and an empty one matches
  // nothing.
  std::vector<std::string> filed;
  for (std::string_view team : kTeamsUtf8) filed.push_back(Team(team));
  filed.push_back(Utf8ToSjis("FC岐阜"));  // a name filed half-width
  const struct {
    std::string_view typed;
    std::optional<std::string> filed;
  } cases[] = {
      {"Ｆ東京", Team("Ｆ東京")},   {"F東京", Team("Ｆ東京")},  {"f東京", Team("Ｆ東京")},
      {" F東京　", Team("Ｆ東京")}, {"ｆ東京", Team("Ｆ東京")}, {"横浜m", Team("横浜Ｍ")},
      {"柏", Team("柏")},           {"柏　　", Team("柏")},     {"ＦＣ岐阜", Utf8ToSjis("FC岐阜")},
      {"東京", std::nullopt},  // part of two names, the whole of none
      {"横浜", std::nullopt},       {"FC東京", std::nullopt},   {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FiledTeamName(Utf8ToSjis(c.typed), filed), c.filed) << c.typed;
  }
}

class CheckCardTest : public ::testing::Test {
 protected:
  CheckCardTest() {
    for (std::string_view team : kTeamsUtf8) filed_.push_back(Team(team));
    // Team 2k at home to team 2k+1 in match k, typed without filling.
    for (size_t k = 0; k < 13; ++k) {
      // Slots 0 to 12 are the home sides and 13 to 25 the away sides. Match 3 has k = 2, so it
      // uses slots 2 and 15 and teams 4 and 5. The team list must hold at least 26 different
      // names, or this starting card would have faults of its own.
      typed_[k] = Utf8ToSjis(kTeamsUtf8[2 * k]);
      typed_[13 + k] = Utf8ToSjis(kTeamsUtf8[2 * k + 1]);
    }
  }

  // The faults one a line: "match side kind [other match]".
  static std::string Dump(const CheckedCard& card) {
    // Indexed by the value of the fault's kind, so the order here must follow the enum.
    static const char* const kKinds[] = {"none", "empty", "not rated", "same sides", "repeated"};
    std::string lines;
    for (size_t k = 0; k < card.faults.size(); ++k) {
      const CardFault& fault = card.faults[k];
      if (fault.kind == CardFault::kNone) continue;
      // The slot tells the side, while other_match already counts from 1 and is 0 when no other
      // match is involved.
      lines += std::to_string(k + 1) + (fault.slot < 13 ? " home " : " away ") +
               kKinds[fault.kind] +
               (fault.other_match ? " " + std::to_string(fault.other_match) : "") + "\n";
    }
    return lines;
  }

  std::vector<std::string> filed_;
  RoundPairings typed_;
};

// Each case changes a few slots of the faultless card and pins the order of the checks. With slot
// 0 blank and slot 13 unknown, match 1 reports just the blank. "東京" in slots 1 and 3 is unknown
// twice, not repeated. A repeat marks both matches: "鹿島" in slot 4 gives match 1 the number 5 and
// match 5 the number 1. "g大阪" shows that repeats are found by team, not by spelling.
TEST_F(CheckCardTest, EachMatchShowsItsFirstFault) {
  const struct {
    const char* what;
    std::vector<std::pair<size_t, std::string_view>> typed;  // slot, UTF-8
    std::string faults;
  } cases[] = {
      {"as typed", {}, ""},
      {"blank", {{2, ""}}, "3 home empty\n"},
      {"spaces only", {{15, " \u3000"}}, "3 away empty\n"},
      {"not on file", {{20, "東京"}}, "8 away not rated\n"},
      {"an unknown team twice is only unknown",
       {{1, "東京"}, {3, "東京"}},
       "2 home not rated\n4 home not rated\n"},
      {"in two matches", {{4, "鹿島"}}, "1 home repeated 5\n5 home repeated 1\n"},
      {"typed another width", {{4, "g大阪"}}, "3 home repeated 5\n5 home repeated 3\n"},
      {"against itself", {{13, "鹿島"}}, "1 home same sides\n"},
      {"home first", {{0, ""}, {13, "東京"}}, "1 home empty\n"},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so that changes do not pile up.
    RoundPairings typed = typed_;
    for (const auto& [slot, utf8] : c.typed) typed[slot] = Utf8ToSjis(utf8);
    const CheckedCard card = CheckCard(typed, filed_);
    EXPECT_EQ(Dump(card), c.faults) << c.what;
    EXPECT_EQ(card.registrable(), c.faults.empty()) << c.what;
  }
}

// Names are filled in even on a card with faults: Ｆ東京 now stands in slots 5 and 15, and slot 19 is
// unknown.
TEST_F(CheckCardTest, NamesAreTakenAsFiled) {
  typed_[5] = Utf8ToSjis("F東京");
  typed_[19] = Utf8ToSjis("ＸＹＺ");
  const CheckedCard card = CheckCard(typed_, filed_);
  EXPECT_EQ(card.names[5], Team("Ｆ東京"));
  EXPECT_EQ(card.names[0], Team(kTeamsUtf8[0]));
  EXPECT_EQ(card.names[19], Utf8ToSjis("ＸＹＺ"));  // unknown: as typed
}

// The alias is added half-width and typed full-width, so alias lookup folds too. Without the
// aliases argument the same card is refused, which shows that the name is found through the alias
// alone.
TEST_F(CheckCardTest, AliasesFindTheirTeams) {
  TeamAliases aliases;
  aliases.Add(Utf8ToSjis("FC東京"), Team("Ｆ東京"));
  typed_[15] = Utf8ToSjis("ＦＣ東京");  // Ｆ東京's place
  const CheckedCard card = CheckCard(typed_, filed_, aliases);
  EXPECT_EQ(card.names[15], Team("Ｆ東京"));
  EXPECT_TRUE(card.registrable()) << Dump(card);
  EXPECT_EQ(Dump(CheckCard(typed_, filed_)), "3 away not rated\n");
}

// The last number of a fault goes into the text as it is, 12 giving "第12試合", with nothing added.
// The slot, 3 in these cases, does not appear.
TEST(CardFaultTextTest, EachKindSaysWhy) {
  const struct {
    CardFault fault;
    std::string_view text;
  } cases[] = {
      {{CardFault::kNone, 0, 0}, ""},
      {{CardFault::kEmpty, 3, 0}, "チームが入っていません。"},
      {{CardFault::kNotRated, 3, 0}, "レーティングファイルにないチームです。"},
      {{CardFault::kSameSides, 3, 0}, "ホームとアウェイが同じチームです。"},
      {{CardFault::kRepeated, 3, 12}, "同じチームが第12試合にもあります。"},
  };
  for (const auto& c : cases) EXPECT_EQ(SjisToUtf8(CardFaultText(c.fault)), c.text) << c.text;
}

}  // namespace
}  // namespace kanaboshi
