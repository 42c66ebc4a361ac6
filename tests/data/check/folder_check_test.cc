#include "data/check/folder_check.h"

#include <gtest/gtest.h>

#include "data/text/shift_jis.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::HeaderLine;
using test_support::kTeamsUtf8;
using test_support::MatchLine;
using test_support::PrizeLine;
using test_support::RatingLine;
using test_support::ScratchDir;
using test_support::Team;
using test_support::TestMatch;

// Each fault as "file:line:kind", one string per check.
std::string Dump(const DataFaults& faults) {
  std::string dump;
  for (const DataFault& fault : faults) {
    if (!dump.empty()) dump += " ";
    dump += fault.file + ":" + std::to_string(fault.line) + ":" + FaultKindName(fault.kind);
  }
  return dump;
}

// Ratings for all 28 teams, one line each.
std::string Ratings() {
  std::string bytes;
  for (std::string_view team : kTeamsUtf8) bytes += RatingLine(team, "30", "05");
  return bytes;
}

// Round `n` as 17 lines: teams 2k and 2k+1 meet in match k.
std::vector<std::string> RoundLines(int n, char result = '1') {
  std::vector<std::string> lines = {HeaderLine(n)};
  for (size_t k = 0; k < 13; ++k) {
    lines.push_back(MatchLine(
        TestMatch{std::string(kTeamsUtf8[2 * k]), std::string(kTeamsUtf8[2 * k + 1]), result}));
  }
  for (int c = 1; c <= 3; ++c) lines.push_back(PrizeLine(c, std::to_string(1000 * c)));
  return lines;
}

// Rounds 32 to 34 decided, 17 lines each: round 33 starts at line 18, 34 at 35.
std::vector<std::string> GoodRounds() {
  std::vector<std::string> lines;
  for (int n = 32; n <= 34; ++n) {
    for (std::string& line : RoundLines(n)) lines.push_back(std::move(line));
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line;
  return bytes;
}

// A round card line with its 15 bytes of text given as UTF-8.
std::string TextLine(std::string_view utf8) { return Utf8ToSjis(utf8) + "\r\n"; }

class DataCheckTest : public ::testing::Test {
 protected:
  std::string Check(const std::string& ratings, const std::string& rounds) {
    dir_.Write("Kanaboshi.dat", ratings);
    dir_.Write("Toto.dat", rounds);
    faults_ = CheckDataFiles(dir_.path());
    return Dump(faults_);
  }
  std::string CheckRounds(const std::vector<std::string>& lines) {
    return Check(Ratings(), Join(lines));
  }
  ScratchDir dir_;
  DataFaults faults_;
};

TEST_F(DataCheckTest, GoodFilesHaveNoFault) {
  EXPECT_EQ(CheckRounds(GoodRounds()), "");
  EXPECT_EQ(Check("", ""), "");
}

TEST_F(DataCheckTest, RoundCardLineFaults) {
  std::vector<std::string> lines = GoodRounds();
  lines.insert(lines.begin() + 19, lines[19].substr(0, 15));  // a line without its CR LF
  // Only the line where the shift starts: the rest is read shifted anyway.
  EXPECT_EQ(CheckRounds(lines), "Toto.dat:20:shifted_line");
  EXPECT_EQ(SjisToUtf8(faults_[0].message),
            "行が 17 バイトではありません（CR LF で終わっていません）。ここから後の行はすべてずれて"
            "読まれ、後の回は見つからないか、正しく読まれません。");

  lines = GoodRounds();
  lines.insert(lines.begin() + 1, "\r\n");  // an empty line moves every later block
  EXPECT_EQ(CheckRounds(lines), "Toto.dat:2:shifted_line");

  EXPECT_EQ(Check(Ratings(), Join(GoodRounds()) + "12345"), "Toto.dat:52:short_tail");
  EXPECT_EQ(SjisToUtf8(faults_[0].message),
            "ファイルの終わりの 5 バイトは 17 バイトに満たないため、読まれません。");
}

TEST_F(DataCheckTest, RoundSequenceFaults) {
  // One line before round 32.
  const struct {
    std::string line;
    std::string faults;
  } cases[] = {
      {TextLine("ただの行です   "), "Toto.dat:1:unread_lines"},
      {TextLine("第033回        "), "Toto.dat:1:bad_header"},
      {TextLine("第1000回       "), "Toto.dat:1:round_past_999"},
      {HeaderLine(31), "Toto.dat:1:before_round_32"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = GoodRounds();
    lines.insert(lines.begin(), c.line);
    EXPECT_EQ(CheckRounds(lines), c.faults);
  }

  std::vector<std::string> lines = GoodRounds();
  lines.erase(lines.begin(), lines.begin() + 17);  // no round 32
  EXPECT_EQ(CheckRounds(lines), "Toto.dat:1:first_round");

  lines = GoodRounds();
  lines[17] = HeaderLine(40);  // a gap: round 33 never comes
  EXPECT_EQ(CheckRounds(lines), "Toto.dat:18:round_gap");
  EXPECT_EQ(SjisToUtf8(faults_[0].message),
            "第32回の次に第33回がありません。回は番号の順に探されるため、この行から後の回は読まれ"
            "ません。");

  lines = GoodRounds();
  std::swap_ranges(lines.begin() + 17, lines.begin() + 34, lines.begin() + 34);  // 32, 34, 33
  EXPECT_EQ(CheckRounds(lines), "Toto.dat:18:round_order");

  lines = GoodRounds();
  lines[34] = HeaderLine(33);  // 32, 33, 33
  EXPECT_EQ(CheckRounds(lines), "Toto.dat:35:round_order");

  lines = GoodRounds();
  lines[17] = TextLine("第033回        ");  // never found: round 34 after it is passed over
  EXPECT_EQ(CheckRounds(lines), "Toto.dat:18:bad_header Toto.dat:35:round_gap");

  // Round 31 whole, before round 32: reported once.
  lines = RoundLines(31);
  const std::vector<std::string> rounds = GoodRounds();
  lines.insert(lines.end(), rounds.begin(), rounds.end());
  EXPECT_EQ(CheckRounds(lines), "Toto.dat:1:before_round_32");

  lines = GoodRounds();
  lines.insert(lines.begin() + 17, TextLine("メモ           "));
  lines.insert(lines.begin() + 17, TextLine("メモ           "));
  EXPECT_EQ(CheckRounds(lines), "Toto.dat:18:unread_lines");
  EXPECT_EQ(SjisToUtf8(faults_[0].message),
            "この行から 2 行はどの回にも入っていないため、読まれません。");
}

TEST_F(DataCheckTest, MatchFaults) {
  struct Case {
    size_t index;  // 0-based line to replace
    std::string line;
    std::string faults;
    std::string message;
  } cases[] = {
      {1, MatchLine({"鹿島", "横浜Ｍ", 'x'}), "Toto.dat:2:bad_result",
       "結果「x」は 1、0、2、- のどれでもありません。この回を読むところで予想が「数値ではありま"
       "せん」のエラーで止まります。"},
      {1, MatchLine({"鹿島", "横浜Ｍ", '3'}), "Toto.dat:2:bad_result",
       "結果「3」は 1、0、2、- のどれでもありません。3 として読まれ、どの予想とも一致しません。"},
      {1, MatchLine({"鹿島", "東京", '1'}), "Toto.dat:2:unknown_team",
       "チーム「東京」は Kanaboshi.dat にありません。この試合は 1、0、2 の全部の印で予想されます"
       "。"},
      {2, MatchLine({"鹿島", "磐田", '1'}), "Toto.dat:3:team_twice",
       "チーム「鹿島」はこの回の 2 行にも出ています。"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = GoodRounds();
    lines[c.index] = c.line;
    EXPECT_EQ(CheckRounds(lines), c.faults) << c.faults;
    if (!faults_.empty()) {
      EXPECT_EQ(SjisToUtf8(faults_[0].message), c.message);
    }
  }
  // A bad byte is shown by its value.
  std::vector<std::string> lines = GoodRounds();
  lines[1][14] = '\x81';
  CheckRounds(lines);
  EXPECT_NE(SjisToUtf8(faults_.at(0).message).find("「0x81」"), std::string::npos);
}

TEST_F(DataCheckTest, PrizeFaults) {
  std::vector<std::string> lines = GoodRounds();
  lines.erase(lines.begin() + 15);  // no 2等
  EXPECT_EQ(CheckRounds(lines), "Toto.dat:15:prize_missing");
  EXPECT_EQ(
      SjisToUtf8(faults_[0].message),
      "第32回の2等の行が、第13試合の後の 4 行の中の 3等の行より前にありません。2等の払戻金は 0 "
      "円として計算されます。");

  lines = GoodRounds();
  std::swap(lines[14], lines[15]);
  EXPECT_EQ(CheckRounds(lines), "Toto.dat:16:prize_order");

  lines = GoodRounds();
  lines[14] = PrizeLine(1, "1,234");
  EXPECT_EQ(CheckRounds(lines), "Toto.dat:15:bad_prize");

  // Without its 3等 line round 32 takes four lines: round 33's header and
  // first match. The rest of round 33 is read by nobody, and round 34 with it.
  lines = GoodRounds();
  lines.erase(lines.begin() + 16);
  EXPECT_EQ(CheckRounds(lines),
            "Toto.dat:15:prize_missing Toto.dat:17:round_swallowed Toto.dat:19:unread_lines");
}

TEST_F(DataCheckTest, RoundFaults) {
  std::vector<std::string> lines = GoodRounds();
  lines[18] = MatchLine({"鹿島", "横浜Ｍ", '-'});  // round 33 stops the run
  EXPECT_EQ(CheckRounds(lines), "Toto.dat:35:decided_after_undecided");

  lines = GoodRounds();
  lines.resize(40);  // round 34 ends after 5 matches
  EXPECT_EQ(CheckRounds(lines), "Toto.dat:35:matches_missing");
  EXPECT_EQ(SjisToUtf8(faults_[0].message),
            "ファイルが第34回の第6試合の前で終わっています。足りない試合は名前のないまま予想されま"
            "す。");
}

TEST_F(DataCheckTest, RatingFaults) {
  const std::string space_line = std::string(10, ' ') + "\r\n";
  const struct {
    std::string ratings;
    std::string faults;
  } cases[] = {
      {RatingLine("鹿島", "3x", "05") + RatingLine("柏", "30", "5 "),
       "Kanaboshi.dat:1:bad_number Kanaboshi.dat:2:bad_number"},
      {RatingLine("鹿島", "30", "05") + space_line + RatingLine("鹿島", "20", "00"),
       "Kanaboshi.dat:2:skipped_line Kanaboshi.dat:3:duplicate_team"},
      {Ratings() + space_line + RatingLine("鹿島", "20", "00") + RatingLine("柏", "20", "00"),
       "Kanaboshi.dat:29:skipped_line Kanaboshi.dat:30:too_many_lines"},
      {RatingLine("鹿島", "30", "05") + "\r\n" + RatingLine("柏", "30", "05"),
       "Kanaboshi.dat:2:shifted_line"},
      {RatingLine("鹿島", "30", "05") + "abc", "Kanaboshi.dat:2:short_tail"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Check(c.ratings, "").substr(0, c.faults.size()), c.faults) << c.faults;
  }
  Check(RatingLine("鹿島", "30", "05") + RatingLine("鹿島", "20", "00"), "");
  EXPECT_EQ(SjisToUtf8(faults_.at(0).message),
            "チーム「鹿島」は 1 行にもあります。この行のレーティングが使われ、1 "
            "行のレーティングは使われません。");
}

// Rounds 32 to 40, 17 lines each: round 40's header is line 137, its 5th
// match line 142 and its 2等 line 152.
std::vector<std::string> Rounds32To40() {
  std::vector<std::string> lines;
  for (int n = 32; n <= 40; ++n) {
    for (std::string& line : RoundLines(n)) lines.push_back(std::move(line));
  }
  return lines;
}

// Each Toto.dat fault as "line:kind place", the place in UTF-8.
std::string DumpPlaces(const DataFaults& faults) {
  std::string dump;
  for (const DataFault& fault : faults) {
    if (!dump.empty()) dump += ", ";
    dump += std::to_string(fault.line) + ":" + FaultKindName(fault.kind) + " " +
            SjisToUtf8(fault.place);
  }
  return dump;
}

// A user looks for a line by the round whose header is written above it and
// by which of its lines it is, whether the run finds that round or not.
TEST_F(DataCheckTest, RoundCardFaultsNameTheirRoundAndLine) {
  using Lines = std::vector<std::string>;
  const struct {
    const char* what;
    void (*change)(Lines*);
    std::string places;
  } cases[] = {
      {"a bad result in round 40's 5th match", [](Lines* l) { (*l)[141][14] = 'x'; },
       "142:bad_result 第40回 第5試合"},
      {"an unknown team in round 40's 13th match",
       [](Lines* l) { (*l)[149].replace(7, 6, Team("東京")); }, "150:unknown_team 第40回 第13試合"},
      {"a bad 2等", [](Lines* l) { (*l)[151] = PrizeLine(2, "1,234"); },
       "152:bad_prize 第40回 2等"},
      {"2等 before 1等", [](Lines* l) { std::swap((*l)[150], (*l)[151]); },
       "152:prize_order 第40回 1等"},
      {"a line before the first header",
       [](Lines* l) { l->insert(l->begin(), TextLine("メモ           ")); },
       "1:unread_lines 最初の回の見出しより前"},
      {"a 第 line without a number before the first header",
       [](Lines* l) { l->insert(l->begin(), TextLine("第一節         ")); },
       "1:bad_header 最初の回の見出しより前"},
      {"a duplicate header after round 40",
       [](Lines* l) {
         const Lines again = RoundLines(40);
         l->insert(l->end(), again.begin(), again.end());
       },
       "154:round_order 第40回 見出し"},
      {"a header written with a zero", [](Lines* l) { (*l)[136] = TextLine("第040回        "); },
       "137:bad_header 第40回 見出し"},
      {"a line between rounds 39 and 40",
       [](Lines* l) { l->insert(l->begin() + 136, TextLine("メモ           ")); },
       "137:unread_lines 第39回 第13試合の後の 4 行目"},
      {"round 39 without its 3等, so that it swallows round 40's header",
       [](Lines* l) { l->erase(l->begin() + 135); },
       "134:prize_missing 第39回 1等, 136:round_swallowed 第40回 見出し, "
       "138:unread_lines 第40回 第2試合"},
      {"round 40's 5th match without its CR LF", [](Lines* l) { (*l)[141].resize(15); },
       "142:shifted_line 第40回 第5試合"},
      {"the file ending after round 40's 5th match", [](Lines* l) { l->resize(141); },
       "137:matches_missing 第40回 見出し"},
      {"a short piece after round 40", [](Lines* l) { l->push_back("12345"); },
       "154:short_tail 第40回 第13試合の後の 4 行目"},
  };
  for (const auto& c : cases) {
    Lines lines = Rounds32To40();
    c.change(&lines);
    CheckRounds(lines);
    EXPECT_EQ(DumpPlaces(faults_), c.places) << c.what;
  }
}

TEST_F(DataCheckTest, APlaceStandsBeforeTheMessageOfARoundCardFault) {
  std::vector<std::string> lines = Rounds32To40();
  lines[151] = PrizeLine(2, "1,234");
  Check(Ratings() + RatingLine("鹿島", "3x", "05"), Join(lines));
  ASSERT_EQ(faults_.size(), 2u);
  // The ratings file has no rounds: its faults are their messages alone.
  EXPECT_EQ(faults_[0].place, "");
  EXPECT_EQ(FaultText(faults_[0]), faults_[0].message);
  EXPECT_EQ(SjisToUtf8(FaultText(faults_[1])),
            "第40回 2等：払戻金「    1,234」は数値に直せません。この回を読むところで予想が「数値で"
            "はありません」のエラーで止まります。");
  // A file that cannot be read has no line to place.
  std::filesystem::remove(dir_.path() / "Toto.dat");
  const DataFaults unreadable = CheckDataFiles(dir_.path());
  EXPECT_EQ(unreadable.back().line, 0u);
  EXPECT_EQ(unreadable.back().place, "");
}

TEST_F(DataCheckTest, FilesThatCannotBeRead) {
  dir_.Write("Toto.dat", Join(GoodRounds()));
  // Without ratings, the teams go unchecked: no unknown_team for any match.
  EXPECT_EQ(Dump(CheckDataFiles(dir_.path())), "Kanaboshi.dat:0:unreadable");
  EXPECT_EQ(SjisToUtf8(CheckDataFiles(dir_.path())[0].message), "ファイルが見つかりません");
  std::filesystem::remove(dir_.path() / "Toto.dat");
  dir_.Write("Kanaboshi.dat", Ratings());
  EXPECT_EQ(Dump(CheckDataFiles(dir_.path())), "Toto.dat:0:unreadable");
}

}  // namespace
}  // namespace kanaboshi
