// kanaboshi-cli league add, and check of a folder with League.csv and
// Aliases.csv, run as a user runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/support/cli_run.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using json = nlohmann::ordered_json;
using test_support::RunCli;
using test_support::ScratchDir;

constexpr char kHeader[] = "date,home,away,home_goals,away_goals\n";

class LeagueCliTest : public ::testing::Test {
 protected:
  LeagueCliTest() {
    // Only the ratings and rounds files are copied here. Each test puts the CSV files it needs in
    // place itself.
    for (const char* file : {"Kanaboshi.dat", "Toto.dat"})
      std::filesystem::copy_file(std::filesystem::path(KANABOSHI_SAMPLE_DIR) / file,
                                 dir_.path() / file);
    err_ = (dir_.path() / "stderr").string();
  }
  // The folder option is appended after args, so args has to begin with the command. Error output
  // goes to the file that Stderr() reads.
  test_support::CliResult Run(const std::string& args) {
    return RunCli(args + " --dir " + dir_.path().string(), err_);
  }
  std::string Stderr() const { return dir_.Read("stderr"); }

  ScratchDir dir_;
  std::string err_;
};

TEST_F(LeagueCliTest, AddMergesThroughTheAliasesAndCheckNotesUnratedTeams) {
  // The alias has a half-width FC and the team name a full-width Ｆ, so the row added below as FC東京
  // has to be stored under the other spelling.
  dir_.Write("Aliases.csv", "alias,team\nFC東京,Ｆ東京\n");
  const std::string from =
      dir_.Write("j1.csv",
                 std::string(kHeader) + "2003-04-05,FC東京,鹿島,,\n2003-03-21,川崎F,大分,0,1\n")
          .string();
  auto r = Run("league add --from " + from);
  EXPECT_EQ(r.status, 0) << Stderr();
  EXPECT_EQ(r.out, "League.csv：2 試合を加え、0 試合を置き換えました\n");
  // This is the fixture stored above without goals, now with a score and the team spelled with a
  // full-width small ｆ. It has to be recognised as the same match, which is why the run reports 0
  // added and 1 replaced.
  dir_.Write("score.csv", std::string(kHeader) + "2003-04-05,ｆ東京,鹿島,2,1\n");
  r = Run("league add --from " + (dir_.path() / "score.csv").string());
  EXPECT_EQ(r.out, "League.csv：0 試合を加え、1 試合を置き換えました\n");
  // The rows come out in date order although j1.csv listed April before March. The byte order mark
  // and CRLF line ends are part of the comparison.
  EXPECT_EQ(dir_.Read("League.csv"),
            "\xEF\xBB\xBF"
            "date,home,away,home_goals,away_goals\r\n"
            "2003-03-21,川崎F,大分,0,1\r\n"
            "2003-04-05,Ｆ東京,鹿島,2,1\r\n");

  r = Run("check");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "League.csv:2: 注意：「川崎F」は Kanaboshi.dat にないチームです。\n");
  const json j = json::parse(Run("check --json").out);
  EXPECT_EQ(j, json({{"faults", json::array()},
                     {"notes",
                      {{{"file", "League.csv"},
                        {"line", 2},
                        {"kind", "team_not_rated"},
                        {"message", "「川崎F」は Kanaboshi.dat にないチームです。"}}}}}));
}

TEST_F(LeagueCliTest, CheckNamesTheFileLineAndColumnOfAFault) {
  // 100 is one above the allowed range and stands in the fourth field of the first data row.
  // Unlike a note, this fault makes check exit with 1.
  dir_.Write("League.csv", std::string(kHeader) + "2003-03-21,鹿島,大分,100,1\n");
  auto r = Run("check");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "League.csv:2: 4 列目（home_goals）：得点は 0 から 99 までの整数です。\n");
  const json j = json::parse(Run("check --json").out);
  EXPECT_EQ(j["faults"][0], json({{"file", "League.csv"},
                                  {"line", 2},
                                  {"kind", "csv_refused"},
                                  {"message", "得点は 0 から 99 までの整数です。"},
                                  {"place", "4 列目（home_goals）"}}));
  EXPECT_FALSE(j.contains("notes"));
}

TEST_F(LeagueCliTest, RefusalsChangeNothing) {
  const std::string league = std::string(kHeader) + "2003-03-21,鹿島,大分,,\n";
  dir_.Write("League.csv", league);
  // The input files are written while this array is initialised, before the first run. An empty
  // message means that the error text is not compared for that case.
  const struct {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"league add --from " +
           dir_.Write("bad.csv", std::string(kHeader) + "2003-03-21,鹿島,大分,1,0\n"
                                                        "2003-02-30,大分,鹿島,1,0\n")
               .string(),
       1, "bad.csv の 3 行目、1 列目（date）：日付は YYYY-MM-DD の形の、暦にある日です。\n"},
      {"league add --from " + dir_.Write("short.csv", "date,home,away\n").string(), 1,
       "short.csv の 1 行目：見出しの行に「home_goals」の列がありません。\n"},
      {"league add", 2, ""},
      {"league add --from /nonexistent.csv", 2, ""},
      {"league", 2, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args).status, c.status) << c.args;
    if (!c.message.empty()) {
      EXPECT_EQ(Stderr(), c.message) << c.args;
    }
    EXPECT_EQ(dir_.Read("League.csv"), league) << c.args;
    EXPECT_FALSE(dir_.Exists("League.csv.bak")) << c.args;
  }
  // Names are matched to the ratings file: without it nothing is added.
  std::filesystem::remove(dir_.path() / "Kanaboshi.dat");
  // The input holds nothing but the header, so the failure comes from the missing ratings file and
  // not from a row.
  EXPECT_EQ(Run("league add --from " + dir_.Write("one.csv", kHeader).string()).status, 1);
  EXPECT_EQ(Stderr(), "Kanaboshi.dat：ファイルが見つかりません.\n");
  EXPECT_EQ(dir_.Read("League.csv"), league);
}

// round set --from-league on a copy of the sample: round 78 comes back from
// its week of League.csv; the open round's fixtures are refused by match.
TEST_F(LeagueCliTest, RoundSetFromLeagueTakesTheWeeksResults) {
  // copy_file throws if the target exists. These three names differ from the two that the
  // constructor has already copied.
  for (const char* file : {"League.csv", "Aliases.csv", "Pools.csv"})
    std::filesystem::copy_file(std::filesystem::path(KANABOSHI_SAMPLE_DIR) / file,
                               dir_.path() / file);
  const std::string rounds = dir_.Read("Toto.dat");
  // Thirteen dashes clear the results of round 78, so the next command has something to restore.
  // The later comparison with the saved bytes shows that it restored exactly what was there.
  ASSERT_EQ(Run("round set --round 78 --results -------------").status, 0);
  auto r = Run("round set --round 78 --from-league");
  EXPECT_EQ(r.status, 0) << Stderr();
  EXPECT_EQ(dir_.Read("Toto.dat"), rounds);

  r = Run("round set --round 79 --from-league");
  EXPECT_EQ(r.status, 1);
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // message begins with the first match.
  EXPECT_EQ(Stderr().rfind("第1試合 ", 0), 0u) << Stderr();
  EXPECT_EQ(Run("round set --round 78 --from-league --results 1111111111111").status, 2);
  EXPECT_EQ(dir_.Read("Toto.dat"), rounds);
}

}  // namespace
}  // namespace kanaboshi
