// League.csv and Aliases.csv: their rows read, refused at their place,
// written back sorted, merged by league add, and checked.
#include "data/csv/league_csv.h"

#include <gtest/gtest.h>

#include "data/check/folder_check.h"
#include "data/csv/data_folder_check.h"
#include "data/io/error.h"
#include "data/text/shift_jis.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::RatingLine;
using test_support::ScratchDir;
using test_support::Team;

// Runs league tables and team aliases from CSV text to stored files: the tests write text into a
// scratch folder, call the reader, writer, merge or folder check, and compare rows, messages or
// file bytes. The fixture files three teams first, because names in the rows are matched against
// them. Team names and messages are Shift-JIS in memory while the literals are UTF-8, hence the
// conversions. This header is row 1 in the expected messages, and its order gives their column
// numbers.
constexpr char kHeader[] = "date,home,away,home_goals,away_goals\n";

class LeagueCsvTest : public ::testing::Test {
 protected:
  LeagueCsvTest() {
    dir_.Write("Kanaboshi.dat", RatingLine("Ｆ東京", "20", "02") + RatingLine("鹿島", "30", "05") +
                                    RatingLine("Ｇ大阪", "20", "00"));
    // FiledTeams reads the folder, so Kanaboshi.dat has to be written first; without its teams a
    // name such as g大阪 would have nothing to match.
    filed_ = FiledTeams(dir_.path());
  }

  // With no list the first bad row throws; with one, refusals are collected there and the good
  // rows still come back. Aliases must be in aliases_ before the call.
  LeagueTable Read(const std::string& text, CsvRefusals* refusals = nullptr) {
    return ReadLeagueCsv(dir_.Write("League.csv", text), filed_, aliases_, refusals);
  }

  // The refusal of `text` as League.csv, UTF-8.
  std::string Refusal(const std::string& text) {
    try {
      Read(text);
    } catch (const Error& e) {
      return SjisToUtf8(e.message());
    }
    return "";
  }

  ScratchDir dir_;
  std::vector<std::string> filed_;
  TeamAliases aliases_;
};

TEST_F(LeagueCsvTest, ColumnsByNameNamesMatchedOrKeptAsWritten) {
  aliases_.Add(Utf8ToSjis("FC東京"), Team("Ｆ東京"));
  // The byte order mark must not become part of the first column's name, and cells are found by
  // header name: in the J1 row the 1 is away_goals and the final 2 is home_goals, a 2-1 home win.
  const LeagueTable table = Read(
      "\xEF\xBB\xBF"
      "league,away_goals,home,date,away,home_goals\r\n"
      "J1,1,FC東京,2003-03-21,鹿島,2\r\n"
      "J2,,　川崎F ,2003-11-29,g大阪,\r\n");
  EXPECT_EQ(table.extra_columns, std::vector<std::string>{"league"});
  ASSERT_EQ(table.matches.size(), 2u);
  const LeagueMatch& played = table.matches[0];
  EXPECT_EQ(played.date, (CalendarDate{2003, 3, 21}));
  EXPECT_EQ(played.home, Team("Ｆ東京"));
  EXPECT_EQ(played.away, Team("鹿島"));
  EXPECT_EQ(played.home_goals, 2);
  EXPECT_EQ(played.away_goals, 1);
  EXPECT_EQ(played.extra, std::vector<std::string>{"J1"});
  EXPECT_EQ(played.row, 2u);
  const LeagueMatch& fixture = table.matches[1];
  EXPECT_EQ(fixture.home, Utf8ToSjis("川崎F"));  // on no file: trimmed, not filled
  EXPECT_EQ(fixture.away, Team("Ｇ大阪"));
  // An optional holding 0 is still true, so these checks tell an unplayed match from a goalless
  // one.
  EXPECT_FALSE(fixture.home_goals);
  EXPECT_FALSE(fixture.away_goals);
}

TEST_F(LeagueCsvTest, BadRowsAreRefusedAtTheirPlace) {
  // Row numbers count blank lines too: in the duplicate case the first match is row 2, the blank
  // line row 3 and the repeat row 4. A half-written score is refused at its empty cell, column 5
  // or column 4.
  const struct {
    std::string rows;
    std::string message;
  } cases[] = {
      {"2003-02-30,鹿島,柏,1,0\n",
       "League.csv の 2 行目、1 列目（date）：日付は YYYY-MM-DD の形の、暦にある日です。"},
      {"2003-3-1,鹿島,柏,1,0\n",
       "League.csv の 2 行目、1 列目（date）：日付は YYYY-MM-DD の形の、暦にある日です。"},
      {"2003-03-01,鹿島,柏,100,0\n",
       "League.csv の 2 行目、4 列目（home_goals）：得点は 0 から 99 までの整数です。"},
      {"2003-03-01,鹿島,柏,1,-1\n",
       "League.csv の 2 行目、5 列目（away_goals）：得点は 0 から 99 までの整数です。"},
      {"2003-03-01,鹿島,柏,1,\n",
       "League.csv の 2 行目、5 "
       "列目（away_goals）：得点は両チームとも書くか、両チームとも空にします。"},
      {"2003-03-01,鹿島,柏,,3\n",
       "League.csv の 2 行目、4 "
       "列目（home_goals）：得点は両チームとも書くか、両チームとも空にします。"},
      {"2003-03-01,　 ,柏,1,0\n", "League.csv の 2 行目、2 列目（home）：チーム名が空です。"},
      {"2003-03-01,鹿島,柏\x01,1,0\n",
       "League.csv の 2 行目、3 列目（away）：チーム名に制御文字があります。"},
      {"2003-03-01,鹿島,柏😀,1,0\n",
       "League.csv の 2 行目、3 列目（away）：Shift-JIS にない文字があります。"},
      {"2003-03-01,鹿島,柏,1\n", "League.csv の 2 行目：列が 5 ではなく 4 あります。"},
      // The same fixture once the names are matched: ｇ大阪 is Ｇ大阪.
      {"2003-03-01,鹿島,Ｇ大阪,1,0\n\n2003-03-01,鹿島,ｇ大阪,,\n",
       "League.csv の 4 行目：2 行目と同じ日、同じ組み合わせの試合です。"},
  };
  for (const auto& c : cases) EXPECT_EQ(Refusal(kHeader + c.rows), c.message) << c.rows;
  EXPECT_EQ(Refusal("date,home,away,home_goals\n"),
            "League.csv の 1 行目：見出しの行に「away_goals」の列がありません。");
  EXPECT_EQ(Refusal("\n\nhome,away,date,home_goals,away\n"),
            "League.csv の 3 行目：見出しの行に「away_goals」の列がありません。");
  EXPECT_EQ(Refusal(""), "League.csv に見出しの行がありません。");
  // A field past the bound names the column the header gives it.
  EXPECT_EQ(Refusal(kHeader + ("2003-03-01,鹿島," + std::string(5000, 'x') + ",1,0\n")),
            "League.csv の 2 行目、3 列目（away）：長さが 4096 バイトを超えています。");
}

TEST_F(LeagueCsvTest, RefusalsListedGoOnWithTheNextRow) {
  CsvRefusals refusals;
  const LeagueTable table = Read(std::string(kHeader) +
                                     "2003-02-30,鹿島,柏,1,0\n"
                                     "2003-03-01,鹿島,柏,1,0\n"
                                     "2003-03-01,鹿島,柏,1,\n",
                                 &refusals);
  // Rows 2 and 4 are refused and row 3 is kept, so a bad row stops neither the reading nor later
  // refusals.
  ASSERT_EQ(refusals.size(), 2u);
  EXPECT_EQ(refusals[0].row(), 2u);
  EXPECT_EQ(refusals[0].column(), 1u);
  EXPECT_EQ(refusals[1].row(), 4u);
  EXPECT_EQ(refusals[1].column(), 5u);
  EXPECT_EQ(table.matches.size(), 1u);
}

TEST_F(LeagueCsvTest, WrittenByDateThenInOrderWithFurtherColumnsKept) {
  // The leading apostrophe keeps a spreadsheet from taking =x as a formula; reading takes it off
  // and writing puts it back.
  const std::string text = std::string("home,away,date,home_goals,away_goals,league,note\n") +
                           "鹿島,Ｆ東京,2003-04-05,0,0,J1,\"a, b\"\n"
                           "'=x,川崎F,2003-03-21,,,J2,\n"
                           "Ｇ大阪,鹿島,2003-04-05,3,1,J1,\n";
  const LeagueTable first = Read(text);
  const std::string written = LeagueCsvText(first);
  // The earlier date moves to the top, and the two matches of 2003-04-05 stay in the order they
  // were read. The five known columns come first, then league and note.
  EXPECT_EQ(written,
            "\xEF\xBB\xBF"
            "date,home,away,home_goals,away_goals,league,note\r\n"
            "2003-03-21,'=x,川崎F,,,J2,\r\n"
            "2003-04-05,鹿島,Ｆ東京,0,0,J1,\"a, b\"\r\n"
            "2003-04-05,Ｇ大阪,鹿島,3,1,J1,\r\n");
  const LeagueTable second = Read(written);
  EXPECT_EQ(LeagueCsvText(second), written);
  ASSERT_EQ(second.matches.size(), 3u);
  EXPECT_EQ(second.matches[0].home, "=x");
  EXPECT_EQ(second.matches[1].extra, (std::vector<std::string>{"J1", "a, b"}));
}

TEST_F(LeagueCsvTest, AliasesRefuseUnknownTeamsAndConflicts) {
  // The return type is spelled out because the two returns, a std::string and a literal, would not
  // deduce to one type.
  const auto refusal = [this](const std::string& rows) -> std::string {
    try {
      ReadAliasesCsv(dir_.Write("Aliases.csv", "alias,team\n" + rows), filed_);
    } catch (const Error& e) {
      return SjisToUtf8(e.message());
    }
    return "";
  };
  // An empty message means the rows must read. Aliases are compared without regard to width or
  // case, so fc東京 in row 3 clashes with FC東京 in row 2 once it names another team.
  const struct {
    std::string rows;
    std::string message;
  } cases[] = {
      {"FC東京,Ｆ東京\nガンバ大阪,G大阪\n", ""},
      {"FC東京,Ｆ東京\nＦＣ東京,f東京\n", ""},  // the same alias for the same team
      {"FC東京,東京\n", "Aliases.csv の 2 行目、2 列目（team）：Kanaboshi.dat にないチームです。"},
      {"FC東京,Ｆ東京\nfc東京,鹿島\n",
       "Aliases.csv の 3 行目、1 列目（alias）：2 行目で別のチームの別名になっています。"},
      {" ,Ｆ東京\n", "Aliases.csv の 2 行目、1 列目（alias）：チーム名が空です。"},
      {"FC東京\n", "Aliases.csv の 2 行目：列が 2 ではなく 1 あります。"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(c.rows), c.message) << c.rows;
}

TEST_F(LeagueCsvTest, TypedNamesUseTheAliasesThatRead) {
  EXPECT_EQ(FolderAliases(dir_.path(), filed_).Find(Utf8ToSjis("FC東京")), nullptr);
  // The ガンバ row names a team that is not filed; it is left out while the good row above it still
  // counts.
  dir_.Write("Aliases.csv", "alias,team\nFC東京,Ｆ東京\nガンバ,東京\n");
  const TeamAliases aliases = FolderAliases(dir_.path(), filed_);
  ASSERT_NE(aliases.Find(Utf8ToSjis("FC東京")), nullptr);
  EXPECT_EQ(*aliases.Find(Utf8ToSjis("FC東京")), Team("Ｆ東京"));
  EXPECT_EQ(aliases.Find(Utf8ToSjis("ガンバ")), nullptr);
  dir_.Write("Aliases.csv", "alias,team\nFC東京,Ｆ東京\n\"x\"y,鹿島\n");
  // Text after a closing quote breaks the CSV itself, so even the good row before it is lost.
  EXPECT_EQ(FolderAliases(dir_.path(), filed_).Find(Utf8ToSjis("FC東京")), nullptr);
}

TEST_F(LeagueCsvTest, AddReplacesAFixtureAndAddsTheRestThroughTheAliases) {
  dir_.Write("Aliases.csv", "alias,team\nFC東京,Ｆ東京\n");
  dir_.Write("League.csv", std::string("date,home,away,home_goals,away_goals,league\n") +
                               "2003-04-05,Ｆ東京,鹿島,,,J1\n"
                               "2003-03-21,鹿島,Ｇ大阪,1,1,J1\n");
  // Through the alias the first row is the stored fixture of 2003-04-05 and fills in its score;
  // the second has no counterpart and is added.
  const std::filesystem::path from = dir_.Write("new.csv",
                                                "date,away,home,home_goals,away_goals,round\n"
                                                "2003-04-05,鹿島,FC東京,2,0,3\n"
                                                "2003-03-21,川崎F,大分,0,1,1\n");
  const LeagueMerge merge = AddLeagueMatches(dir_.path(), from);
  EXPECT_EQ(merge.added, 1u);
  EXPECT_EQ(merge.replaced, 1u);
  // The replaced match keeps its league value, J1, and gains round 3; cells for a column that a
  // row's source lacked stay empty.
  EXPECT_EQ(dir_.Read("League.csv"),
            "\xEF\xBB\xBF"
            "date,home,away,home_goals,away_goals,league,round\r\n"
            "2003-03-21,鹿島,Ｇ大阪,1,1,J1,\r\n"
            "2003-03-21,大分,川崎F,0,1,,1\r\n"
            "2003-04-05,Ｆ東京,鹿島,2,0,J1,3\r\n");
  EXPECT_TRUE(dir_.Exists("League.csv.bak"));
}

TEST_F(LeagueCsvTest, AddRefusedLeavesTheFolderAsItWas) {
  const std::string league = std::string(kHeader) + "2003-04-05,Ｆ東京,鹿島,,\n";
  dir_.Write("League.csv", league);
  // The first row alone would replace the fixture, but April has no day 31, so one bad row must
  // stop the whole merge before anything is written.
  const std::filesystem::path from = dir_.Write(
      "new.csv", std::string(kHeader) + "2003-04-05,Ｆ東京,鹿島,2,0\n2003-04-31,鹿島,Ｆ東京,0,0\n");
  EXPECT_THROW(AddLeagueMatches(dir_.path(), from), CsvPlaceError);
  EXPECT_EQ(dir_.Read("League.csv"), league);
  EXPECT_FALSE(dir_.Exists("League.csv.bak"));
}

TEST_F(LeagueCsvTest, CheckFindsFaultsAtTheirPlaceAndNotesUnratedTeamsOnce) {
  ScratchDir empty;
  dir_.Write("Toto.dat", "");
  // Baseline faults of the same folder before it has CSV files; later indexes start at
  // plain.size() to skip them.
  const DataFaults plain = CheckDataFiles(dir_.path());
  FolderFindings findings = CheckFolder(dir_.path());
  EXPECT_EQ(findings.faults.size(), plain.size());
  EXPECT_TRUE(findings.notes.empty());

  dir_.Write("Aliases.csv", "alias,team\nFC東京,Ｆ東京\nfc東京,鹿島\n");
  dir_.Write("League.csv", std::string(kHeader) +
                               "2003-03-21,FC東京,川崎F,1,0\n"
                               "2003-02-30,鹿島,川崎F,1,0\n"
                               "2003-03-29,川崎F,大分,2,2\n");
  findings = CheckFolder(dir_.path());
  ASSERT_EQ(findings.faults.size(), plain.size() + 2);
  const DataFault& alias = findings.faults[plain.size()];
  EXPECT_EQ(alias.file, "Aliases.csv");
  EXPECT_EQ(alias.line, 3u);
  EXPECT_EQ(alias.kind, FaultKind::kCsvRefused);
  EXPECT_EQ(SjisToUtf8(FaultText(alias)),
            "1 列目（alias）：2 行目で別のチームの別名になっています。");
  const DataFault& date = findings.faults[plain.size() + 1];
  EXPECT_EQ(date.file, "League.csv");
  EXPECT_EQ(date.line, 3u);
  EXPECT_EQ(SjisToUtf8(date.place), "1 列目（date）");
  // 川崎F stands in rows 2, 3 and 4 but is noted only at row 2, and 大分 at row 4. FC東京 gets no note,
  // so the alias that read is used despite the bad row below it.
  ASSERT_EQ(findings.notes.size(), 2u);
  EXPECT_EQ(findings.notes[0].line, 2u);
  EXPECT_EQ(findings.notes[0].kind, FaultKind::kTeamNotRated);
  EXPECT_EQ(SjisToUtf8(findings.notes[0].message), "「川崎F」は Kanaboshi.dat にないチームです。");
  EXPECT_EQ(findings.notes[1].line, 4u);
  EXPECT_EQ(SjisToUtf8(findings.notes[1].message), "「大分」は Kanaboshi.dat にないチームです。");
}

}  // namespace
}  // namespace kanaboshi
