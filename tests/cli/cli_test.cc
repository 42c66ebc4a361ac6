/*
 * Runs the command-line program on small data folders and checks what a user or script would see:
 * exit status, standard output, standard error and the bytes left on disk. Status 0 stands for
 * success, 1 for a run that failed on its data, and 2 for arguments refused before any work. The
 * early tests build a tiny ratings file and round card by hand, while the later ones work on a
 * copy of the sample and compare it with the bytes read at the start. Much of the arithmetic rests
 * on the round card's fixed layout: a round is 17 lines (heading, 13 matches, 3 prizes) of 17
 * bytes each.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/child_process.h"
#include "tests/support/cli_run.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using json = nlohmann::ordered_json;
using test_support::HeaderLine;
using test_support::MatchLine;
using test_support::RatingLine;
using test_support::RoundLines;
using test_support::ScratchDir;

using Result = test_support::CliResult;
using test_support::RunCli;

// Base fixture with four rated teams whose numbers make the picks easy to work out. The home side
// counts its rating plus its home bonus, the away side its rating alone: 鹿島 at home to 柏 is 35 v
// 10, a clear 1, while 磐田 at home to 浦和 is 20 v 20, an even match.
class CliTest : public ::testing::Test {
 protected:
  // Writes the ratings only; the round card differs from test to test, so each test writes its own
  // Toto.dat before it runs the program.
  void SetUp() override {
    dir_.Write("Kanaboshi.dat", RatingLine("鹿島", "30", "05") + RatingLine("柏", "10", "02") +
                                    RatingLine("磐田", "20", "00") +
                                    RatingLine("浦和", "20", "00"));
  }
  // Expects a JSON document on standard output even for a failing status. The status check does
  // not stop the test, and a body that is not JSON makes parse throw, which GoogleTest reports as
  // a failure.
  json RunJson(const std::string& args, int expected_status) {
    const Result r = RunCli("run --json --dir " + dir_.path().string() + " " + args);
    EXPECT_EQ(r.status, expected_status) << args;
    return json::parse(r.out);
  }
  // GoogleTest builds a new fixture object for each test, so no test sees files left by another.
  ScratchDir dir_;
};

TEST_F(CliTest, JsonOfARoundShownHasExactlyTheDocumentedKeys) {
  // RoundLines repeats the given matches until it has 13, so two entries give seven of the first
  // and six of the second. The mark '-' means that no result is in yet, which makes round 33 the
  // one to predict.
  dir_.Write("Toto.dat", RoundLines(32, {{"鹿島", "柏", '1'}, {"磐田", "浦和", '0'}}, 900, 90, 9) +
                             RoundLines(33, {{"柏", "鹿島", '-'}, {"鹿島", "浦和", '-'}}));
  // No level is passed, so the score panel below also pins the default, level 3.
  const json j = RunJson("", 0);
  std::vector<std::string> keys;
  for (const auto& item : j.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"outcome", "error", "round", "heading", "home", "away",
                                            "picks", "pick_column", "stake", "payout", "matches",
                                            "hits", "score_panel", "marks"}));
  EXPECT_EQ(j["outcome"], "round");
  EXPECT_TRUE(j["error"].is_null());
  EXPECT_EQ(j["round"], 33);
  EXPECT_EQ(j["heading"], "第 33回組み合わせ");
  EXPECT_EQ(j["home"][0], "柏　　");
  EXPECT_EQ(j["away"][1], "浦和　");
  // 柏 at home has 10 + 2 = 12 against 30 for 鹿島, hence an away win.
  EXPECT_EQ(j["picks"][0], 2);
  EXPECT_EQ(j["picks"][1], 1);  // 35 v 20
  EXPECT_EQ(j["pick_column"][0], "2");
  // Round 32 at level 3: seven 鹿島-柏 calls of 1 and six even matches of 9.
  EXPECT_EQ(j["stake"], 72900);
  EXPECT_EQ(j["payout"], 900);
  // Only round 32 counts towards the totals: round 33 is shown but has no results to score.
  EXPECT_EQ(j["matches"], 13);
  EXPECT_EQ(j["hits"], 13);
  // The rates are whole percentages: 900 of 72900 is 1.2 %, shown as 1, and 13 hits in 13 matches
  // are 100.
  EXPECT_EQ(j["score_panel"], json({{"stake", "掛金総額：        72900 円"},
                                    {"payout", "回収総額：          900 円"},
                                    {"recovery", "  1"},
                                    {"hit_rate", "100"},
                                    {"level", "絞込みレベル 3 : "},
                                    {"description", "両方の率を重視型です。"}}));
  EXPECT_EQ(j["marks"]["tens_top"], 140);
  EXPECT_EQ(j["marks"]["units_top"], 140);
  EXPECT_EQ(j["marks"]["match_left"][0], 370);
  EXPECT_EQ(j["marks"]["match_left"][1], 340);
}

TEST_F(CliTest, FileEndAndErrorsKeepTheDesignTexts) {
  dir_.Write("Toto.dat", RoundLines(32, {{"鹿島", "柏", '1'}}));
  // Asking for a round past the end is no failure. The run stops after round 32, reports round 33
  // with blank picks, and still fills the score panel.
  json j = RunJson("--round 40 --level 1", 0);
  EXPECT_EQ(j["outcome"], "file_end");
  EXPECT_EQ(j["round"], 33);
  EXPECT_EQ(j["pick_column"][0], "-");
  EXPECT_TRUE(j["marks"].is_null());
  EXPECT_EQ(j["score_panel"]["level"], "絞込みレベル 1 : ");

  // An empty round number fails the run with status 1. The teams of the first round are on show by
  // then, but there is no score panel.
  j = RunJson("--round ''", 1);
  EXPECT_EQ(j["outcome"], "error");
  EXPECT_EQ(j["error"], "'' は数値ではありません");
  EXPECT_TRUE(j["score_panel"].is_null());
  EXPECT_EQ(j["home"][0], "鹿島　");

  // Without ratings nothing can be loaded, so the document falls back to placeholders: round 0,
  // XXX in the heading, unselected teams and 13 picks of 0. The keys stay present, so a consumer
  // need not test for them.
  std::filesystem::remove(dir_.path() / "Kanaboshi.dat");
  const std::string err = (dir_.path() / "err").string();
  const Result r = RunCli("run --json --dir " + dir_.path().string(), err);
  EXPECT_EQ(r.status, 1);
  j = json::parse(r.out);
  EXPECT_EQ(j["error"], "ファイルが見つかりません");
  EXPECT_EQ(j["round"], 0);
  EXPECT_EQ(j["heading"], "第XXX回組み合わせ");
  EXPECT_EQ(j["home"][12], "未選択");
  EXPECT_EQ(j["picks"], json(std::vector<int>(13, 0)));
  std::string stderr_text;
  // Only the first line is read. Standard error carries the same text as the JSON error field plus
  // a closing ".".
  std::getline(std::ifstream(err), stderr_text);
  EXPECT_EQ(stderr_text, "ファイルが見つかりません.");
}

// Opening a pipe that has no writer blocks, and the two devices never reach an end of file, so a
// program that simply read its data files would hang here instead of failing. Each of the two data
// files is tried with a pipe and with a device.
TEST(CliDataFileTest, FilesThatAreNoRegularFilesFailAtOnce) {
  struct Case {
    const char* file;
    const char* link_target;  // nullptr: a pipe
  } cases[] = {
      {"Toto.dat", nullptr},
      {"Toto.dat", "/dev/zero"},
      {"Kanaboshi.dat", nullptr},
      {"Kanaboshi.dat", "/dev/urandom"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.Write("Kanaboshi.dat", RatingLine("鹿島", "30", "05"));
    dir.Write("Toto.dat", RoundLines(32, {{"鹿島", "柏", '1'}}));
    const std::filesystem::path file = dir.path() / c.file;
    // The regular file has to go first: both create_symlink and mkfifo fail when the name already
    // exists.
    std::filesystem::remove(file);
    if (c.link_target != nullptr) {
      std::filesystem::create_symlink(c.link_target, file);
    } else {
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    }
    const std::string err = (dir.path() / "err").string();
    const Result r = RunCli("run --dir " + dir.path().string(), err);
    EXPECT_EQ(r.status, 1) << c.file;
    std::string stderr_text;
    std::getline(std::ifstream(err), stderr_text);
    EXPECT_EQ(stderr_text, "不正なファイル名です.") << c.file;
  }
}

TEST_F(CliTest, LevelsAndBadArguments) {
  dir_.Write("Toto.dat",
             RoundLines(32, {{"柏", "鹿島", '2'}}) + RoundLines(33, {{"柏", "鹿島", '-'}}));
  // Round 32 is won with all 13 picks at every level, so the rows differ only in stake. At level 1
  // a single combination costs 100 and returns 1000000, which is 1000000 %. At level 5 all three
  // marks on 13 matches make 3^13 = 1594323 combinations, a stake of 159432300, and the return
  // rounds down to 0 %.
  const Result r = RunCli("levels --dir " + dir_.path().string());
  EXPECT_EQ(r.status, 0);
  // 柏 at home trails by 18: one combination up to level 3, all of them after.
  EXPECT_NE(r.out.find("\n    1             100         1000000  1000000%      100%  33\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\n    5       159432300         1000000        0%      100%  33\n"),
            std::string::npos)
      << r.out;
  // Status 2 keeps wrong usage apart from a run that fails on its data, which gives 1. A folder
  // that does not exist counts as wrong usage.
  for (const char* args :
       {"", "run --level 0", "run --level 6", "predict", "run --dir /nonexistent"}) {
    EXPECT_EQ(RunCli(args).status, 2) << args;
  }
}

// The option parser's usual mistakes are told in Japanese, naming what was
// typed, each with the pointer to --help.
TEST(CliOptionErrorTest, UsualMistakesAreToldInJapanese) {
  test_support::ScratchDir dir;
  const std::string err = (dir.path() / "stderr").string();
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"", "コマンドがないか、知らないコマンドです。"},
      {"predict", "コマンドがないか、知らないコマンドです。"},
      {"run --frob", "知らないオプションか余分な引数です: --frob。"},
      {"run --level", "--level に値がありません。"},
      {"run --level 6", "--level の値 6 は範囲外です。1 から 5 までにしてください。"},
      {"run --dir /nonexistent", "--dir のフォルダ /nonexistent がありません。"},
      {"report --json --csv", "--json と --csv は一緒に使えません。"},
  };
  // The whole of standard error is compared, so a second message or a stray line fails the case as
  // well. All cases share one error file, which must therefore hold the text of the latest run
  // alone.
  for (const auto& c : cases) {
    EXPECT_EQ(RunCli(c.args, err).status, 2) << c.args;
    std::ifstream in(err);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(text, std::string(c.message) + "\n使い方は --help で表示します。\n") << c.args;
  }
}

TEST(CliVersionTest, PrintsTheProjectVersion) {
  const Result r = RunCli("--version");
  EXPECT_EQ(r.status, 0);
  // KANABOSHI_VERSION has to be a string literal, since it is joined to its neighbours at compile
  // time.
  EXPECT_EQ(r.out, "kanaboshi-cli " KANABOSHI_VERSION "\n");
}

// ordered_json keeps members in document order, so comparing this list with an expected one checks
// the order of the keys as well as their names.
std::vector<std::string> Keys(const json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

// Adds two finished rounds to the four rated teams, so that running balances, drawdown and the
// best round have something to show.
class ReportTest : public CliTest {
 protected:
  // Round 32 pays the first prize, round 33 misses everything; 34 is next.
  void SetUp() override {
    // GoogleTest calls only the overriding SetUp, so without this call there would be no ratings
    // file.
    CliTest::SetUp();
    // Held in memory rather than written, because some tests append a further or a faulty round
    // first. In round 33 every match is 鹿島 at home, picked as 1, but the result is 2, so there is
    // no hit at all.
    rounds_ = RoundLines(32, {{"鹿島", "柏", '1'}, {"磐田", "浦和", '0'}}, 900, 90, 9) +
              RoundLines(33, {{"鹿島", "柏", '2'}});
  }
  // Standard error is dropped unless a test names a file for it.
  Result Report(const std::string& args, const std::string& stderr_file = "/dev/null") {
    return RunCli("report --dir " + dir_.path().string() + " " + args, stderr_file);
  }
  std::string rounds_;
};

TEST_F(ReportTest, JsonHasTheRowsAndTheSummaryWithExactlyTheDocumentedKeys) {
  // Round 34 has no results, so it must not become a row: the report below holds two.
  dir_.Write("Toto.dat", rounds_ + RoundLines(34, {{"柏", "鹿島", '-'}}));
  const Result r = Report("--json");  // as at start-up: up to the last round on file
  EXPECT_EQ(r.status, 0);
  const json j = json::parse(r.out);
  EXPECT_EQ(Keys(j), (std::vector<std::string>{"outcome", "level", "rounds", "summary"}));
  EXPECT_EQ(j["outcome"], "round");
  EXPECT_EQ(j["level"], 3);
  ASSERT_EQ(j["rounds"].size(), 2u);
  EXPECT_EQ(Keys(j["rounds"][0]),
            (std::vector<std::string>{"round", "picks", "combinations", "stake", "hits", "class",
                                      "payout", "balance"}));
  // An asterisk stands for a match with all three marks. Six of them give 3^6 = 729 combinations
  // at 100 yen each, and the balance is 900 - 72900 = -72000.
  EXPECT_EQ(j["rounds"][0], json({{"round", 32},
                                  {"picks", "1*1*1*1*1*1*1"},
                                  {"combinations", 729},
                                  {"stake", 72900},
                                  {"hits", 13},
                                  {"class", 1},
                                  {"payout", 900},
                                  {"balance", -72000}}));
  EXPECT_EQ(j["rounds"][1]["picks"], "1111111111111");
  EXPECT_EQ(j["rounds"][1]["hits"], 0);
  EXPECT_EQ(j["rounds"][1]["class"], 0);
  // The balance runs on from row to row: -72000 less the 100 yen staked on round 33's single
  // combination.
  EXPECT_EQ(j["rounds"][1]["balance"], -72100);
  EXPECT_EQ(Keys(j["summary"]), (std::vector<std::string>{
                                    "rounds", "stake", "payout", "matches", "hits", "max_drawdown",
                                    "longest_dry_spell", "rounds_won", "best_round"}));
  // The stake is 72900 + 100, and the matches are 2 x 13. The balance never rises above its start
  // of zero, so the deepest drawdown equals the final loss of 72100. The dry spell is round 33
  // alone.
  EXPECT_EQ(j["summary"], json({{"rounds", 2},
                                {"stake", 73000},
                                {"payout", 900},
                                {"matches", 26},
                                {"hits", 13},
                                {"max_drawdown", 72100},
                                {"longest_dry_spell", 1},
                                {"rounds_won", {{"first", 1}, {"second", 0}, {"third", 0}}},
                                {"best_round", {{"round", 32}, {"payout", 900}}}}));
  EXPECT_EQ(Keys(j["summary"]["rounds_won"]),
            (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(Keys(j["summary"]["best_round"]), (std::vector<std::string>{"round", "payout"}));

  // The same rows as the run's totals.
  const json run = RunJson("", 0);
  EXPECT_EQ(run["stake"], j["summary"]["stake"]);
  EXPECT_EQ(run["payout"], j["summary"]["payout"]);
  EXPECT_EQ(run["hits"], j["summary"]["hits"]);
}

TEST_F(ReportTest, CsvAndTextForms) {
  dir_.Write("Toto.dat", rounds_);
  // Round 99 lies past the end of the card, yet both finished rounds are reported and the status
  // is 0.
  Result r = Report("--csv --round 99");
  EXPECT_EQ(r.status, 0);
  // The CSV starts with a UTF-8 byte order mark and ends its lines in CRLF. Each match has its own
  // column, and one with several marks lists them together, so an even match reads 102 where the
  // other forms print an asterisk.
  EXPECT_EQ(r.out,
            "\xEF\xBB\xBFround,m1,m2,m3,m4,m5,m6,m7,m8,m9,m10,m11,m12,m13,combinations,stake,"
            "hits,class,payout,balance\r\n"
            "32,1,102,1,102,1,102,1,102,1,102,1,102,1,729,72900,13,1,900,-72000\r\n"
            "33,1,1,1,1,1,1,1,1,1,1,1,1,1,1,100,0,0,0,-72100\r\n");

  r = Report("--round 99 --level 1");  // 磐田 and 浦和 are level: all three marks at every level
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with("level 1: the round card file ended\n")) << r.out;
  EXPECT_NE(r.out.find("\n   33  1111111111111            1          100    0     0            0"
                       "        -72100\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\nmax drawdown               72100 yen\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nbest round         round 32, 900 yen\n"), std::string::npos) << r.out;
}

TEST_F(ReportTest, AnErrorKeepsTheRowsBeforeItAndGoesToStandardError) {
  // Round 34 breaks off in its first match with a result that is no mark, so the failure comes
  // after two good rows.
  dir_.Write("Toto.dat", rounds_ + HeaderLine(34) + MatchLine({"鹿島", "柏", 'x'}));
  const std::string err = (dir_.path() / "err").string();
  // All three output forms must fail alike: status 1 and the message on standard error.
  for (const char* format : {"--json", "--csv", ""}) {
    const Result r = Report(std::string("--round 99 ") + format, err);
    EXPECT_EQ(r.status, 1) << format;
    std::string stderr_text;
    std::getline(std::ifstream(err), stderr_text);
    EXPECT_EQ(stderr_text, "'x' は数値ではありません.") << format;
  }
  json j = json::parse(Report("--json --round 99").out);
  EXPECT_EQ(j["outcome"], "error");
  EXPECT_EQ(j["rounds"].size(), 2u);
  EXPECT_EQ(j["summary"]["rounds"], 2);
  const std::string csv = Report("--csv --round 99").out;
  // The CSV ends with the last good row. The error is not mixed into the data, so a consumer has
  // to look at the status.
  EXPECT_TRUE(csv.ends_with("\r\n33,1,1,1,1,1,1,1,1,1,1,1,1,1,1,100,0,0,0,-72100\r\n")) << csv;

  // A run that never starts: no rows.
  std::filesystem::remove(dir_.path() / "Kanaboshi.dat");
  // The summary is there even with no rows, with zero rounds and a null best_round rather than a
  // made-up round.
  const Result r = Report("--json", err);
  EXPECT_EQ(r.status, 1);
  j = json::parse(r.out);
  EXPECT_EQ(j["outcome"], "error");
  EXPECT_TRUE(j["rounds"].empty());
  EXPECT_EQ(j["summary"]["rounds"], 0);
  EXPECT_TRUE(j["summary"]["best_round"].is_null());
  std::string stderr_text;
  std::getline(std::ifstream(err), stderr_text);
  EXPECT_EQ(stderr_text, "ファイルが見つかりません.");
}

TEST_F(ReportTest, BadArguments) {
  dir_.Write("Toto.dat", rounds_);
  for (const char* args : {"--json --csv", "--level 0", "--level 6", "--html"}) {
    EXPECT_EQ(Report(args).status, 2) << args;
  }
}

TEST(CliCheckTest, TheSampleIsCleanAndFaultsAreListedInFileOrder) {
  Result r = RunCli("check --json --dir " KANABOSHI_SAMPLE_DIR);
  EXPECT_EQ(r.status, 0);
  // A card without faults still gives a full JSON document, whereas the text form prints nothing.
  EXPECT_EQ(r.out, "{\"faults\":[]}\n");
  EXPECT_EQ(RunCli("check --dir " KANABOSHI_SAMPLE_DIR).out, "");

  ScratchDir dir;
  dir.Write("Kanaboshi.dat", RatingLine("鹿島", "3x", "05") + RatingLine("柏", "10", "02"));
  dir.Write("Toto.dat", RoundLines(32, {{"鹿島", "柏", '1'}}) + "\r\n");
  r = RunCli("check --dir " + dir.path().string());
  EXPECT_EQ(r.status, 1);
  const std::string expected[] = {
      "Kanaboshi.dat:1: 基本点「3x」は数値に直せません。",
      "Toto.dat:3: 第32回 第2試合：チーム「鹿島」はこの回の 2 行にも出ています。",
      "Toto.dat:18: 第32回 第13試合の後の 4 行目：ファイルの終わりの 2 バイトは 17 "
      "バイトに満たないため、読まれ"
      "ません。",
  };
  // Each search starts where the previous text was found, so the three must appear in this order;
  // other faults may stand between them.
  size_t at = 0;
  for (const std::string& line : expected) {
    at = r.out.find(line, at);
    EXPECT_NE(at, std::string::npos) << line << "\n" << r.out;
  }
  const json j = json::parse(RunCli("check --json --dir " + dir.path().string()).out);
  // A fault in the ratings has no "place" key, unlike one in a round card. The JSON message is
  // also longer than the start checked in the text form, as it goes on to say what the fault leads
  // to.
  EXPECT_EQ(j["faults"][0], json({{"file", "Kanaboshi.dat"},
                                  {"line", 1},
                                  {"kind", "bad_number"},
                                  {"message",
                                   "基本点「3x」は数値に直せません。このチームが出る回を予想すると"
                                   "エラーで止まります。"}}));

  std::filesystem::remove(dir.path() / "Toto.dat");
  r = RunCli("check --dir " + dir.path().string());
  EXPECT_EQ(r.status, 1);
  // A missing file is reported without a line number, and the leading newline shows that the
  // ratings fault is still listed before it.
  EXPECT_NE(r.out.find("\nToto.dat: ファイルが見つかりません\n"), std::string::npos) << r.out;
  for (const char* args : {"check --dir /nonexistent", "check --round 3", "check extra"}) {
    EXPECT_EQ(RunCli(args).status, 2) << args;
  }
}

// Rounds 32 to 40 of the 28 teams, 17 lines each: round 40's header is line
// 137, its 5th match line 142 and its 2等 line 152.
std::string Rounds32To40() {
  // Thirteen pairs use 26 different teams. A team that appeared twice in a round would be a fault
  // of its own and upset the tests that expect exactly one.
  std::vector<test_support::TestMatch> matches;
  for (size_t k = 0; k < 13; ++k) {
    matches.push_back({std::string(test_support::kTeamsUtf8[2 * k]),
                       std::string(test_support::kTeamsUtf8[2 * k + 1]), '1'});
  }
  std::string bytes;
  for (int round = 32; round <= 40; ++round) bytes += RoundLines(round, matches);
  return bytes;
}

// Plants one fault at a time in a card that is otherwise in order and checks that it is named by
// line, round and part of the round.
TEST(CliCheckTest, RoundCardFaultsNameTheirRoundAndLine) {
  ScratchDir dir;
  std::string ratings;
  // Every team gets a valid rating, so that a fault found can only come from the round card.
  for (std::string_view team : test_support::kTeamsUtf8) ratings += RatingLine(team, "30", "05");
  dir.Write("Kanaboshi.dat", ratings);
  const auto line_at = [](size_t line) { return (line - 1) * 17; };
  const struct {
    const char* what;
    std::string rounds;
    std::string text;  // the first line printed
    std::string place;
  } cases[] = {
      {"a bad result in round 40's 5th match", Rounds32To40().replace(line_at(142) + 14, 1, "x"),
       "Toto.dat:142: 第40回 第5試合：結果「x」は 1、0、2、- のどれでもありません。",
       "第40回 第5試合"},
      {"a bad 2等", Rounds32To40().replace(line_at(152), 17, test_support::PrizeLine(2, "1,234")),
       "Toto.dat:152: 第40回 2等：払戻金「    1,234」は数値に直せません。", "第40回 2等"},
      {"a line before the first header", "memo           \r\n" + Rounds32To40(),
       "Toto.dat:1: 最初の回の見出しより前：この行から 1 "
       "行はどの回にも入っていないため、読まれません"
       "。",
       "最初の回の見出しより前"},
      {"a duplicate header", Rounds32To40() + HeaderLine(40),
       "Toto.dat:154: 第40回 見出し：第40回は前の回と同じか前の番号です。この回は読まれません。",
       "第40回 見出し"},
  };
  for (const auto& c : cases) {
    dir.Write("Toto.dat", c.rounds);
    const Result r = RunCli("check --dir " + dir.path().string());
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_TRUE(r.out.starts_with(c.text)) << c.what << "\n" << r.out;
    const json j = json::parse(RunCli("check --json --dir " + dir.path().string()).out);
    ASSERT_EQ(j["faults"].size(), 1u) << c.what << "\n" << j.dump();
    const json& fault = j["faults"][0];
    EXPECT_EQ(Keys(fault), std::vector<std::string>({"file", "line", "kind", "message", "place"}))
        << c.what;
    EXPECT_EQ(fault["place"], c.place) << c.what;
    // The text form prints the place and then the message; JSON keeps them in separate fields, so
    // the message must not repeat the place.
    EXPECT_FALSE(fault["message"].get<std::string>().starts_with(c.place)) << c.what;
  }
}

// The data tools over a copy of the sample, as a user runs them.
class CliDataToolsTest : public ::testing::Test {
 protected:
  // Works on a copy, because these commands rewrite the files, and keeps the original bytes in
  // memory for later comparison.
  void SetUp() override {
    for (const char* name : {"Kanaboshi.dat", "Toto.dat"}) {
      std::filesystem::copy_file(std::filesystem::path(KANABOSHI_SAMPLE_DIR) / name,
                                 data_.path() / name);
    }
    ratings_ = data_.Read("Kanaboshi.dat");
    rounds_ = data_.Read("Toto.dat");
  }
  std::string Dir() const { return " --dir " + data_.path().string(); }
  // Runs the command; returns its exit status and standard error.
  std::pair<int, std::string> RunWithErrors(const std::string& args) {
    // The error file goes into the second folder, so that the data folder holds nothing but what
    // the program put there. It is deleted after reading.
    const std::string err = (csv_.path() / "stderr").string();
    const int status = RunCli(args, err).status;
    std::ifstream in(err);
    std::string text(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(err);
    return {status, text};
  }
  // Three commands that write, each with the file that it writes first; the
  // first imports the export in `out`.
  std::vector<std::pair<std::string, std::string>> WritingCommands(const std::string& out) {
    return {{"import --from " + out + Dir(), "Kanaboshi.dat"},
            {"round set" + Dir() + " --round 79 --results 1111111111111", "Toto.dat"},
            {"ratings refit" + Dir(), "Kanaboshi.dat"}};
  }
  // Also asks that no backup exists, since a backup would show that a write had been carried
  // through. It is therefore of use only before the first successful change of a test.
  void ExpectDataUnchanged() {
    EXPECT_EQ(data_.Read("Kanaboshi.dat"), ratings_);
    EXPECT_EQ(data_.Read("Toto.dat"), rounds_);
    EXPECT_FALSE(data_.Exists("Kanaboshi.dat.bak"));
    EXPECT_FALSE(data_.Exists("Toto.dat.bak"));
  }
  ScratchDir data_;
  ScratchDir csv_;
  // The bytes that ExpectDataUnchanged compares with; a test that alters a data file itself has to
  // update these too.
  std::string ratings_;
  std::string rounds_;
};

TEST_F(CliDataToolsTest, TheWorkedExampleExportChangeImport) {
  const std::string out = (csv_.path() / "out").string();
  ASSERT_EQ(RunCli("export" + Dir() + " --to " + out).status, 0);
  // Round 32, match 1: 清水 - Ｃ大阪 ended 2; say it ended 1.
  const std::filesystem::path rounds_csv = std::filesystem::path(out) / "rounds.csv";
  std::ifstream in(rounds_csv, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  // The leading line break ties the match to the start of a row. From the end of this text, the
  // result is the third byte back, before CR and LF.
  const std::string row = "\r\n32,1,清水,Ｃ大阪,2\r\n";
  const size_t at = text.find(row);
  ASSERT_NE(at, std::string::npos);
  text[at + row.size() - 3] = '1';
  // The temporary stream is closed at the end of this statement, so the import that follows finds
  // the complete file.
  std::ofstream(rounds_csv, std::ios::binary) << text;

  const auto [status, errors] = RunWithErrors("import --from " + out + Dir());
  EXPECT_EQ(status, 0) << errors;
  std::string expected = rounds_;
  // One changed CSV cell must alter exactly one byte: 17 skips the heading of round 32, and 14 is
  // the result within the first match line.
  expected[17 + 14] = '1';
  EXPECT_EQ(data_.Read("Toto.dat"), expected);
  EXPECT_EQ(data_.Read("Kanaboshi.dat"), ratings_);
  EXPECT_EQ(data_.Read("Toto.dat.bak"), rounds_);
  EXPECT_EQ(RunCli("check" + Dir()).status, 0);
}

TEST_F(CliDataToolsTest, AddAndSetARound) {
  std::string card = "home,away\n";
  for (size_t k = 0; k < 13; ++k) {
    card += std::string(test_support::kTeamsUtf8[2 * k]) + "," +
            std::string(test_support::kTeamsUtf8[2 * k + 1]) + "\n";
  }
  const std::string card_path = csv_.Write("card.csv", card).string();
  Result r = RunCli("round add" + Dir() + " --card " + card_path);
  EXPECT_EQ(r.status, 0);
  // The sample ends with round 79, so the new round gets the next number, which is printed on its
  // own for use in scripts. The file grows by one round of 17 lines of 17 bytes.
  EXPECT_EQ(r.out, "80\n");
  EXPECT_EQ(data_.Read("Toto.dat").size(), rounds_.size() + 17 * 17);
  EXPECT_EQ(
      RunCli("round set" + Dir() + " --round 79 --results 1021021021021 --prizes 9,8,7").status, 0);
  EXPECT_EQ(RunCli("round set" + Dir() + " --round 80 --prizes 0,0,0").status, 0);
  EXPECT_EQ(RunCli("check" + Dir()).status, 0);
  r = RunCli("run --json" + Dir());
  EXPECT_EQ(json::parse(r.out)["round"], 80);

  // Round 81 is a usable number that is just not on file, so this is a failed run with status 1
  // and not a wrong argument.
  const auto [status, errors] = RunWithErrors("round set" + Dir() + " --round 81 --prizes 1,2,3");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(errors, "第81回は Toto.dat にありません。\n");
}

// A team that the card names wrongly is shown at its row and column, and a
// name too long is cut short, not echoed.
TEST_F(CliDataToolsTest, CardRefusalsPointAtTheTeam) {
  const struct {
    size_t match;
    size_t side;  // 0 home, 1 away
    std::string name;
    std::string message;
  } cases[] = {
      {2, 1, "東京", "card.csv の 5 行目、2 列目（away）：レーティングファイルにないチームです。"},
      // The first of the two places, as the card editor marks it.
      {12, 0, std::string(test_support::kTeamsUtf8[0]),
       "card.csv の 2 行目、1 列目（home）：同じチームが第13試合にもあります。"},
      {0, 1, std::string(100000, 'x'),
       "card.csv の 2 行目、2 列目（away）：長さが 4096 バイトを超えています。"},
  };
  for (const auto& c : cases) {
    std::string card = "home,away\n";
    for (size_t k = 0; k < 13; ++k) {
      std::string teams[] = {std::string(test_support::kTeamsUtf8[2 * k]),
                             std::string(test_support::kTeamsUtf8[2 * k + 1])};
      if (k == c.match) teams[c.side] = c.name;
      // The second match is followed by an empty line, which shows that blank lines are skipped as
      // matches but still counted as rows.
      card += teams[0] + "," + teams[1] + (k == 1 ? "\n\n" : "\n");
    }
    const std::string card_path = csv_.Write("card.csv", card).string();
    const auto [status, errors] = RunWithErrors("round add" + Dir() + " --card " + card_path);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errors, c.message + "\n");
    ExpectDataUnchanged();
  }
}

TEST_F(CliDataToolsTest, RefitPrintsAndWritesTheNewNumbers) {
  const Result r = RunCli("ratings refit" + Dir() + " --to 40");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with("rounds 32-40\nteam    old    new    home away\n鹿島　  84 10  "))
      << r.out;
  EXPECT_NE(data_.Read("Kanaboshi.dat"), ratings_);
  EXPECT_EQ(data_.Read("Kanaboshi.dat.bak"), ratings_);
  // Ratings are stored in fixed-width fields, so new numbers change bytes but never the length of
  // the file.
  EXPECT_EQ(data_.Read("Kanaboshi.dat").size(), ratings_.size());
}

TEST_F(CliDataToolsTest, RefusalsLeaveTheDataFilesAsTheyWere) {
  const std::string out = (csv_.path() / "out").string();
  ASSERT_EQ(RunCli("export" + Dir() + " --to " + out).status, 0);
  std::ofstream(std::filesystem::path(out) / "prizes.csv", std::ios::app) << "80,1,2,3\r\n";
  auto [status, errors] = RunWithErrors("import --from " + out + Dir());
  EXPECT_EQ(status, 1);
  // The sample has 48 rounds, 32 to 79, so prizes.csv ends at row 49 with its heading, and the row
  // added for round 80 is row 50.
  EXPECT_EQ(errors, "prizes.csv の 50 行目：rounds.csv にない回の行です。\n");
  ExpectDataUnchanged();

  const std::string card_path = csv_.Write("card.csv", "home,away\n鹿島,柏\n").string();
  std::tie(status, errors) = RunWithErrors("round add" + Dir() + " --card " + card_path);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(errors, "card.csv の試合が 13 ではなく 1 です。\n");
  // Round 79 has no complete results in the sample, which leaves nothing to refit from there on.
  std::tie(status, errors) = RunWithErrors("ratings refit" + Dir() + " --from 79");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(errors, "第79回から後に、13 試合すべてに結果の出た回がありません。\n");
  ExpectDataUnchanged();

  // A file the run would misread: export lists its faults and writes nothing.
  std::string broken = rounds_;
  broken[17 + 14] = '?';
  data_.Write("Toto.dat", broken);
  // The damaged bytes become the new reference; without this the comparison below would fail on
  // the test's own edit.
  rounds_ = broken;
  std::tie(status, errors) = RunWithErrors("export" + Dir() + " --to " + out + "/again");
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(errors.starts_with("Toto.dat:2: 第32回 第1試合：結果「?」は")) << errors;
  // is_empty throws for a path that does not exist, so this also relies on export having created
  // the folder before it refused.
  EXPECT_TRUE(std::filesystem::is_empty(out + "/again"));
  ExpectDataUnchanged();
}

TEST_F(CliDataToolsTest, WriteFaultsChangeNothing) {
  const std::string out = (csv_.path() / "out").string();
  ASSERT_EQ(RunCli("export" + Dir() + " --to " + out).status, 0);
  const auto commands = WritingCommands(out);
  // A disk that is full: no byte may be written. The limit binds every
  // file, so the message comes through the pipe.
  for (const auto& [command, file] : commands) {
    // Going over the file size limit normally kills a process with SIGXFSZ. Ignoring the signal,
    // which carries over exec, makes the write return an error instead, so the program's own
    // handling is what gets tested.
    const std::string limited = "sh -c \"trap '' XFSZ; ulimit -f 0; exec " +
                                std::string(KANABOSHI_CLI_PATH) + " " + command + " 2>&1\"";
    const auto [status, text] = test_support::RunShell(limited);
    EXPECT_EQ(status, 1) << command;
    EXPECT_EQ(text, file + "：ディスクがいっぱいです.\n") << command;
    ExpectDataUnchanged();
  }
  // A folder that may not be written, also for root.
  test_support::OpenToOthers(data_.path());
  // The child also needs this folder, as it reads the export and writes its error file here.
  test_support::OpenToOthers(csv_.path());
  std::filesystem::permissions(data_.path(),
                               std::filesystem::perms::others_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  // The lock file that the writes above left still locks.
  for (const auto& [command, file] : commands) {
    // Root is not bound by permission bits, so the command must run without root's rights. A child
    // process gives them up, and the test itself keeps them for the next round and for tidying up.
    const std::string errors = test_support::RunInChild([&] {
      test_support::DropRootRights();
      return RunWithErrors(command).second;
    });
    EXPECT_EQ(errors, file + "：ファイルへのアクセスが拒否されました.\n") << command;
    ExpectDataUnchanged();
  }
}

// A disk that takes the bytes but cannot flush them: a new file that is not
// known to be whole never replaces the old one.
TEST_F(CliDataToolsTest, AFlushThatFailsChangesNothing) {
  const std::string out = (csv_.path() / "out").string();
  ASSERT_EQ(RunCli("export" + Dir() + " --to " + out).status, 0);
  const auto commands = WritingCommands(out);
  for (const auto& [command, file] : commands) {
    // A sanitizer's runtime lets the preload stand before it.
    const std::string failing = "sh -c \"LD_PRELOAD=" KANABOSHI_FAILING_FSYNC
                                " ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0 exec " +
                                std::string(KANABOSHI_CLI_PATH) + " " + command + " 2>&1\"";
    const auto [status, text] = test_support::RunShell(failing);
    EXPECT_EQ(status, 1) << command;
    EXPECT_EQ(text, file + "：I/O エラー (1117)\n") << command;
    ExpectDataUnchanged();
    // The change is first written to a file with ".new-" in its name; after a failed flush that
    // file has to be removed as well.
    for (const auto& entry : std::filesystem::directory_iterator(data_.path())) {
      EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos)
          << command << ": " << entry.path();
    }
  }
}

// Three changes, each undone in turn from the list: the files come back
// byte for byte, and a restore that cannot be done changes nothing.
TEST_F(CliDataToolsTest, HistoryListsTheChangesAndRestoresTheFilesBeforeEach) {
  Result r = RunCli("history" + Dir());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "履歴はまだありません。データファイルを変えると、変える前の版がここに残ります。\n");

  std::vector<std::pair<std::string, std::string>> before;
  for (const std::string& change :
       {"round set" + Dir() + " --round 79 --results 1111111111111",
        "ratings refit" + Dir() + " --to 40", "round set" + Dir() + " --round 79 --prizes 9,8,7"}) {
    // Entry i holds both files as they were before change i, which is what the restores below are
    // measured against.
    before.emplace_back(data_.Read("Kanaboshi.dat"), data_.Read("Toto.dat"));
    ASSERT_EQ(RunCli(change).status, 0) << change;
  }
  r = RunCli("history" + Dir());
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> changes = {
      "第79回の結果と払戻金", "レーティングの再計算（第32回から第40回）", "第79回の結果と払戻金"};
  std::istringstream lines(r.out);
  for (int number = 1; number <= 3; ++number) {
    std::string line;
    ASSERT_TRUE(std::getline(lines, line)) << r.out;
    // "N  YYYY-MM-DD HH:MM:SS  CHANGE"
    const std::string start = std::to_string(number) + "  ";
    EXPECT_TRUE(line.starts_with(start)) << line;
    // Skips the date and time, 10 + 1 + 8 = 19 characters, since they differ from run to run.
    EXPECT_EQ(line.substr(start.size() + 19), "  " + changes[number - 1]) << line;
  }

  // A number beyond the list is a failed run, while a word or no number at all is wrong usage.
  const auto [status, errors] = RunWithErrors("history restore 4" + Dir());
  EXPECT_EQ(status, 1);
  EXPECT_EQ(errors, "履歴に 4 番の版はありません（3 番まで）。\n");
  EXPECT_EQ(RunCli("history restore x" + Dir()).status, 2);
  EXPECT_EQ(RunCli("history restore" + Dir()).status, 2);

  // Each restore is a change too: the pair before the previous change is two
  // places further down each time.
  for (const auto& [number, index] : {std::pair{1, 2}, std::pair{3, 1}, std::pair{5, 0}}) {
    r = RunCli("history restore " + std::to_string(number) + Dir());
    EXPECT_EQ(r.status, 0) << number;
    EXPECT_TRUE(r.out.starts_with(std::to_string(number) + " 番の版に戻しました: ")) << r.out;
    EXPECT_EQ(data_.Read("Kanaboshi.dat"), before[index].first) << number;
    EXPECT_EQ(data_.Read("Toto.dat"), before[index].second) << number;
  }
  EXPECT_EQ(data_.Read("Kanaboshi.dat"), ratings_);
  EXPECT_EQ(data_.Read("Toto.dat"), rounds_);
}

// The window's 元に戻す from the command line: each undo takes back the
// change before the last one undone, until none is left.
TEST_F(CliDataToolsTest, HistoryUndoTakesBackTheChangesInTurn) {
  std::vector<std::pair<std::string, std::string>> before;
  for (const std::string& change : {"round set" + Dir() + " --round 79 --results 1111111111111",
                                    "ratings refit" + Dir() + " --to 40"}) {
    before.emplace_back(data_.Read("Kanaboshi.dat"), data_.Read("Toto.dat"));
    ASSERT_EQ(RunCli(change).status, 0) << change;
  }
  // Undo steps back through the changes by itself: the first gives before[1], the second
  // before[0]. Repeating "history restore 1" would instead bring back the state before the latest
  // restore.
  for (size_t undo = 0; undo < before.size(); ++undo) {
    const Result r = RunCli("history undo" + Dir());
    EXPECT_EQ(r.status, 0) << undo;
    EXPECT_TRUE(r.out.find(" 番の版に戻しました: ") != std::string::npos) << r.out;
    EXPECT_EQ(data_.Read("Kanaboshi.dat"), before[before.size() - 1 - undo].first) << undo;
    EXPECT_EQ(data_.Read("Toto.dat"), before[before.size() - 1 - undo].second) << undo;
  }
  // With nothing left to take back the command fails, and the files stay at the sample's bytes.
  const auto [status, errors] = RunWithErrors("history undo" + Dir());
  EXPECT_EQ(status, 1);
  EXPECT_EQ(errors,
            "元に戻せる変更はありません。データファイルを変更すると、"
            "その前の状態がここから戻せるようになります。\n");
  EXPECT_EQ(data_.Read("Kanaboshi.dat"), ratings_);
  EXPECT_EQ(data_.Read("Toto.dat"), rounds_);
}

// A writer that holds the folder's lock, with the temporary file of its
// change beside Toto.dat: a reader waits for it, then refuses with the
// message as it is (it ends in 。, so no "." is added), and leaves the
// writer's file alone.
TEST_F(CliDataToolsTest, AReaderRefusedByALiveWriterLeavesItsFilesAlone) {
  data_.Write("Toto.dat.new-123456", "partial");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // The lock needs a living owner, so a forked child holds it. A flock lock goes with the open
  // file, which only the child has, and so it ends when the child is killed below.
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    const int fd = ::open((data_.path() / "Kanaboshi.lock").c_str(), O_RDWR | O_CREAT, 0666);
    // _exit leaves the child at once, without running exit handlers that belong to the parent's
    // test run.
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
    (void)!::write(ready[1], "x", 1);
    ::sleep(60);
    ::_exit(0);
  }
  char byte;
  // Waits for the child's byte, which is sent only once the lock is held; without it the commands
  // could start first and find the folder free.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  // Export is pointed at the data folder itself, so that the check for ratings.csv below shows it
  // wrote nothing.
  const std::string out = " --to " + data_.path().string();
  for (const std::string& command : {"run" + Dir(), "report" + Dir(), "export" + Dir() + out}) {
    const auto [status, errors] = RunWithErrors(command);
    EXPECT_EQ(status, 1) << command;
    EXPECT_EQ(errors, "別の処理がデータを書き換えています。しばらくしてからやり直してください。\n")
        << command;
    EXPECT_EQ(data_.Read("Toto.dat.new-123456"), "partial") << command;
  }
  // levels reads once for its five runs, and says so on each row.
  const Result levels = RunCli("levels" + Dir());
  EXPECT_EQ(levels.status, 1);
  EXPECT_NE(levels.out.find("error: 別の処理がデータを書き換えています。"), std::string::npos)
      << levels.out;
  EXPECT_FALSE(std::filesystem::exists(data_.path() / "ratings.csv"));
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(CliDataToolsTest, BadArguments) {
  // Round 31 comes before the sample's first round and is refused as an argument, unlike round 81
  // above. A prize of 1000000000 has ten digits, one more than the nine-character prize field
  // holds.
  for (const std::string& args :
       {"export" + Dir(), "import" + Dir(), "import --from /nonexistent" + Dir(), "round" + Dir(),
        "round add" + Dir(), "round set" + Dir() + " --results 1111111111111",
        "round set" + Dir() + " --round 31 --prizes 1,2,3",
        "round set" + Dir() + " --round 40 --results 111111111111x",
        "round set" + Dir() + " --round 40 --prizes 1,2",
        "round set" + Dir() + " --round 40 --prizes 1,2,1000000000",
        "round set" + Dir() + " --round 40", "ratings" + Dir(),
        "ratings refit" + Dir() + " --to 1000"}) {
    EXPECT_EQ(RunCli(args).status, 2) << args;
  }
  // One comparison after the whole loop is enough, since a write by any of the commands would
  // still show here.
  ExpectDataUnchanged();
}

}  // namespace
}  // namespace kanaboshi
