// League results pasted as text: the two line forms, names through the
// aliases, the refusals at their line, and the merge into League.csv that
// `league add` of the same rows makes.
#include "data/csv/pasted_results.h"

#include <gtest/gtest.h>

#include "data/format/team_name.h"
#include "data/io/error.h"
#include "data/text/shift_jis.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::RatingLine;
using test_support::ScratchDir;
using test_support::Team;

// Turns pasted lines into league matches and saves them: most tests cover reading alone, with
// names matched through the filed teams and aliases, while the last takes the whole path into
// League.csv. Reading keeps an unknown name and flags it, but saving refuses it, so the two stages
// are tested apart. The pasted lines carry no date of their own, so the caller supplies this one.
constexpr CalendarDate kDate{2004, 11, 27};

class PastedResultsTest : public ::testing::Test {
 protected:
  PastedResultsTest() {
    dir_.Write("Kanaboshi.dat", RatingLine("Ｆ東京", "20", "02") + RatingLine("鹿島", "30", "05") +
                                    RatingLine("Ｇ大阪", "20", "00") +
                                    RatingLine("横浜Ｍ", "25", "03"));
    dir_.Write("Aliases.csv", "alias,team\nFC東京,Ｆ東京\n鹿島アントラーズ,鹿島\n横浜FM,横浜Ｍ\n");
    // Loaded last, because the two files written above are where the filed teams and aliases come
    // from.
    names_ = ReadLeagueNames(dir_.path());
  }

  std::vector<PastedResult> Parse(std::string_view text) {
    return ParsePastedResults(text, kDate, names_.filed, names_.aliases);
  }

  // The refusal of `text`, UTF-8; "" when it reads.
  std::string Refusal(std::string_view text) {
    try {
      Parse(text);
    } catch (const Error& e) {
      return SjisToUtf8(e.message());
    }
    return "";
  }

  ScratchDir dir_;
  LeagueNames names_;
};

TEST_F(PastedResultsTest, EachLineFormReadsToOneMatchOfTheDate) {
  // Spaces, ideographic spaces or tabs may set off the parts, scores may be full-width, and a
  // trailing carriage return is dropped. In the tab form each score is a field of its own, so 0
  // and 10 need no dash.
  const struct {
    const char* line;
    const char* home;  // as League.csv keeps it, UTF-8
    int home_goals;
    int away_goals;
    const char* away;
  } cases[] = {
      {"FC東京 2-1 鹿島アントラーズ", "Ｆ東京", 2, 1, "鹿島"},
      {"FC東京\t2\t1\t鹿島", "Ｆ東京", 2, 1, "鹿島"},
      {"  横浜FM\t 0 \t10\tｇ大阪 \r", "横浜Ｍ", 0, 10, "Ｇ大阪"},
      {"横浜FM　２－０　Ｇ大阪", "横浜Ｍ", 2, 0, "Ｇ大阪"},
      {"横浜FM 3 - 3 Ｇ大阪", "横浜Ｍ", 3, 3, "Ｇ大阪"},
      {"横浜FM 1−2 Ｇ大阪", "横浜Ｍ", 1, 2, "Ｇ大阪"},
      // The first score is the score; what follows is the away side's name.
      {"鹿島 1-0 Ｆ東京 2-2", "鹿島", 1, 0, "Ｆ東京 2-2"},
  };
  for (const auto& c : cases) {
    const std::vector<PastedResult> results = Parse(c.line);
    ASSERT_EQ(results.size(), 1u) << c.line;
    const LeagueMatch& match = results[0].match;
    EXPECT_EQ(match.date, kDate) << c.line;
    EXPECT_EQ(SjisToUtf8(std::string(TeamNameText(match.home))), c.home) << c.line;
    EXPECT_EQ(SjisToUtf8(std::string(TeamNameText(match.away))), c.away) << c.line;
    EXPECT_EQ(match.home_goals, c.home_goals) << c.line;
    EXPECT_EQ(match.away_goals, c.away_goals) << c.line;
  }
}

TEST_F(PastedResultsTest, UnknownNamesAreKeptAsPastedAndListedOnce) {
  const std::vector<PastedResult> results =
      Parse("\r\nFC東京 2-1 浦和\r\n\r\n  \t \r\n浦和 0-0 大宮\r\n鹿島 1-1 Ｇ大阪\r\n");
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].line, 2u);
  EXPECT_EQ(results[1].line, 5u);
  EXPECT_TRUE(results[0].home_known);
  EXPECT_FALSE(results[0].away_known);
  EXPECT_EQ(SjisToUtf8(results[0].home_as_pasted), "FC東京");
  EXPECT_EQ(SjisToUtf8(results[0].match.away), "浦和");
  EXPECT_TRUE(results[2].home_known && results[2].away_known);
  std::vector<std::string> unknown;
  for (const std::string& name : UnknownPastedNames(results)) unknown.push_back(SjisToUtf8(name));
  // 浦和 is an away side first and a home side later, yet appears once; the order is that of first
  // appearance.
  EXPECT_EQ(unknown, (std::vector<std::string>{"浦和", "大宮"}));
}

TEST_F(PastedResultsTest, RefusesAtTheLineWhatItCannotRead) {
  const std::string form =
      " 行目：「ホーム 2-1 "
      "アウェイ」か、タブで区切った「ホーム、得点、得点、アウェイ」ではありません。";
  // A line of the right shape with a bad score gets the score message, as with 100-0 or the empty
  // tab field; 2:1 or three tab fields fail on shape. The pairing check uses matched names, so
  // 鹿島アントラーズ against FC東京 repeats 鹿島 against Ｆ東京. The oversized text is all newlines, which shows
  // that the size limit comes before the complaint about having no matches.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"鹿島 2-1 Ｆ東京\n鹿島 2:1 Ｆ東京\n", "貼り付けた結果の 2" + form},
      {"鹿島 2-1\n", "貼り付けた結果の 1" + form},
      {"鹿島2-1Ｆ東京\n", "貼り付けた結果の 1" + form},
      {"鹿島\t2\tＦ東京\n", "貼り付けた結果の 1" + form},
      {"鹿島\t2\t1\tＦ東京\tJ1\n", "貼り付けた結果の 1" + form},
      {"鹿島 100-0 Ｆ東京\n", "貼り付けた結果の 1 行目：得点は 0 から 99 までの整数です。"},
      {"鹿島\t2\tx\tＦ東京\n", "貼り付けた結果の 1 行目：得点は 0 から 99 までの整数です。"},
      {"鹿島\t\t1\tＦ東京\n", "貼り付けた結果の 1 行目：得点は 0 から 99 までの整数です。"},
      {"鹿島\t2\t1\t \n", "貼り付けた結果の 1 行目：チーム名が空です。"},
      {"鹿島 2-1 Ｆ東京\x7F\n", "貼り付けた結果の 1 行目：チーム名に制御文字があります。"},
      {"\n鹿島 2-1 \xF0\x9F\x98\x80\n",
       "貼り付けた結果の 2 行目：Shift-JIS にない文字があります。"},
      {"鹿島 2-1 Ｆ東京\n鹿島アントラーズ 0-0 FC東京\n",
       "貼り付けた結果の 2 行目：1 行目と同じ組み合わせです。"},
      {"\r\n \t\r\n", "貼り付けた結果に試合がありません。"},
      {std::string(kPastedResultsBytesMax + 1, '\n'),
       "貼り付けた結果が 65536 バイトを超えています。"},
  };
  for (const auto& c : cases) EXPECT_EQ(Refusal(c.text), c.message) << c.text;
  // The same pairing the other way round is another match.
  EXPECT_EQ(Refusal("鹿島 2-1 Ｆ東京\nＦ東京 0-0 鹿島\n"), "");
}

// The paste merges as `league add` merges a file of the same rows.
TEST_F(PastedResultsTest, AddMergesAsLeagueAddDoesAndRefusesUnknownNames) {
  const std::string league =
      "date,home,away,home_goals,away_goals,league\n"
      "2004-11-27,Ｆ東京,鹿島,,,J1\n"
      "2004-11-20,鹿島,Ｇ大阪,1,1,J1\n";
  dir_.Write("League.csv", league);
  // A second folder with the same starting files, copied before either merge, so the two results
  // can be compared byte for byte.
  ScratchDir cli;
  for (const char* name : {"Kanaboshi.dat", "Aliases.csv", "League.csv"})
    cli.Write(name, dir_.Read(name));
  AddLeagueMatches(cli.path(), cli.Write("new.csv",
                                         "date,home,away,home_goals,away_goals\n"
                                         "2004-11-27,FC東京,鹿島アントラーズ,2,0\n"
                                         "2004-11-27,横浜FM,g大阪,1,3\n"));

  const std::string unknown_refused =
      "Kanaboshi.dat にも Aliases.csv にもないチーム名があります：「浦和」、「大宮」。";
  // The refused paste runs first because the checks after it need a League.csv that no merge has
  // touched and no backup yet.
  try {
    AddPastedResults(dir_.path(), "FC東京 2-0 浦和\n大宮 1-1 鹿島\n浦和 0-1 鹿島\n", kDate);
    ADD_FAILURE() << "unknown names saved";
  } catch (const Error& e) {
    EXPECT_EQ(SjisToUtf8(e.message()), unknown_refused);
  }
  EXPECT_EQ(dir_.Read("League.csv"), league);
  EXPECT_FALSE(dir_.Exists("League.csv.bak"));

  // One line uses the dash form and the other tabs. The first fills the stored fixture of that
  // date, 1 replaced; the second is new, 1 added.
  const LeagueMerge merge = AddPastedResults(
      dir_.path(), "FC東京 2-0 鹿島アントラーズ\r\n横浜FM\t1\t3\tg大阪\r\n", kDate);
  EXPECT_EQ(merge.added, 1u);
  EXPECT_EQ(merge.replaced, 1u);
  EXPECT_EQ(dir_.Read("League.csv"), cli.Read("League.csv"));
  // The backup holds the text from before the merge, with the fixture still unscored.
  EXPECT_EQ(dir_.Read("League.csv.bak"), league);
}

}  // namespace
}  // namespace kanaboshi
