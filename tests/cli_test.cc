/*
 * Runs the kanaboshi-cli program as a child process on small data folders and compares its exit
 * status, standard output and error text. Every run goes through RunCli, which hands a command
 * line to the shell. The CliTest fixture writes the same four ratings before each test, and the
 * test adds its own Toto.dat before it calls the program. The check test works without the
 * fixture, first on the sample folder and then on a folder with faults put in on purpose.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/test_files.h"

namespace kanaboshi {
namespace {

using json = nlohmann::ordered_json;
using testing::RatingLine;
using testing::RoundLines;
using testing::ScratchDir;

// status is the exit code, or -1 if the process did not exit normally, for example when a signal
// ended it. out holds standard output only.
struct Result {
  int status;
  std::string out;
};

// Runs kanaboshi-cli with `args`; standard error goes to `stderr_file`.
Result RunCli(const std::string& args, const std::string& stderr_file = "/dev/null") {
  // args goes into the shell line unquoted, so a caller can pass an empty argument as '' but must
  // quote anything the shell would interpret.
  const std::string command = std::string(KANABOSHI_CLI_PATH) + " " + args + " 2>" + stderr_file;
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // The output has been read to its end by now, so the child cannot be stuck on a full pipe while
  // pclose waits for it.
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The second number is added when the team plays at home: 鹿島 at home counts 30 + 5 = 35, 柏 10
    // + 2 = 12. 磐田 and 浦和 are level at 20, which gives the tests an even match.
    dir_.Write("Kanaboshi.dat", RatingLine("鹿島", "30", "05") + RatingLine("柏", "10", "02") +
                                    RatingLine("磐田", "20", "00") +
                                    RatingLine("浦和", "20", "00"));
  }
  // The output is parsed whatever the status, since a failed run is also expected to print its
  // JSON. Output that is not JSON makes parse throw and fails the test.
  json RunJson(const std::string& args, int expected_status) {
    const Result r = RunCli("run --json --dir " + dir_.path().string() + " " + args);
    EXPECT_EQ(r.status, expected_status) << args;
    return json::parse(r.out);
  }
  ScratchDir dir_;
};

TEST_F(CliTest, JsonOfARoundShownHasExactlyTheDocumentedKeys) {
  dir_.Write("Toto.dat", RoundLines(32, {{"鹿島", "柏", '1'}, {"磐田", "浦和", '0'}}, 900, 90, 9) +
                             RoundLines(33, {{"柏", "鹿島", '-'}, {"鹿島", "浦和", '-'}}));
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
  // Names are padded to three characters with full-width spaces.
  EXPECT_EQ(j["home"][0], "柏　　");
  EXPECT_EQ(j["away"][1], "浦和　");
  // 柏 at home has 12 against 30, so the away side is picked.
  EXPECT_EQ(j["picks"][0], 2);
  EXPECT_EQ(j["picks"][1], 1);  // 35 v 20
  EXPECT_EQ(j["pick_column"][0], "2");
  // Round 32 at level 3: seven 鹿島-柏 calls of 1 and six even matches of 9.
  EXPECT_EQ(j["stake"], 72900);
  // An even match is covered with all three outcomes, so the stake is 100 yen times 3 to the 6th,
  // or 72900. The payout is the first of the three amounts given to RoundLines. 900 / 72900 is
  // 1.2%, shown as 1 in the panel below.
  EXPECT_EQ(j["payout"], 900);
  EXPECT_EQ(j["matches"], 13);
  EXPECT_EQ(j["hits"], 13);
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
  // The file ends at round 32, so asking for 40 stops at 33, one past the last round. This counts
  // as a normal outcome with status 0, not as an error.
  json j = RunJson("--round 40 --level 1", 0);
  EXPECT_EQ(j["outcome"], "file_end");
  EXPECT_EQ(j["round"], 33);
  EXPECT_EQ(j["pick_column"][0], "-");
  EXPECT_TRUE(j["marks"].is_null());
  EXPECT_EQ(j["score_panel"]["level"], "絞込みレベル 1 : ");

  // The shell turns the two quotes into an empty argument, which is refused as a number. The teams
  // of the round are still filled in.
  j = RunJson("--round ''", 1);
  EXPECT_EQ(j["outcome"], "error");
  EXPECT_EQ(j["error"], "'' は数値ではありません");
  EXPECT_TRUE(j["score_panel"].is_null());
  EXPECT_EQ(j["home"][0], "鹿島　");

  // Without ratings no round can be shown, so the heading, names and picks must hold their
  // placeholders. The error appears both in the JSON and on standard error, where it ends with a
  // period.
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
  std::getline(std::ifstream(err), stderr_text);
  EXPECT_EQ(stderr_text, "ファイルが見つかりません.");
}

TEST_F(CliTest, LevelsAndBadArguments) {
  dir_.Write("Toto.dat",
             RoundLines(32, {{"柏", "鹿島", '2'}}) + RoundLines(33, {{"柏", "鹿島", '-'}}));
  const Result r = RunCli("levels --dir " + dir_.path().string());
  EXPECT_EQ(r.status, 0);
  // 柏 at home trails by 18: one combination up to level 3, all of them after.
  EXPECT_NE(r.out.find("\n    1             100         1000000  1000000%      100%  33\n"),
            std::string::npos)
      << r.out;
  // With all 13 matches fully covered the stake is 100 times 3 to the 13th, or 159432300. 1000000
  // over that is 0.6%, printed as 0%, so the rate is cut off and not rounded.
  EXPECT_NE(r.out.find("\n    5       159432300         1000000        0%      100%  33\n"),
            std::string::npos)
      << r.out;
  // Each of these has to end with status 2: no command, a level on either side of 1 to 5, an
  // unknown command and a folder that does not exist.
  for (const char* args :
       {"", "run --level 0", "run --level 6", "predict", "run --dir /nonexistent"}) {
    EXPECT_EQ(RunCli(args).status, 2) << args;
  }
}

TEST(CliCheckTest, TheSampleIsCleanAndFaultsAreListedInFileOrder) {
  Result r = RunCli("check --json --dir " KANABOSHI_SAMPLE_DIR);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "{\"faults\":[]}\n");
  EXPECT_EQ(RunCli("check --dir " KANABOSHI_SAMPLE_DIR).out, "");

  ScratchDir dir;
  dir.Write("Kanaboshi.dat", RatingLine("鹿島", "3x", "05") + RatingLine("柏", "10", "02"));
  dir.Write("Toto.dat", RoundLines(32, {{"鹿島", "柏", '1'}}) + "\r\n");
  r = RunCli("check --dir " + dir.path().string());
  EXPECT_EQ(r.status, 1);
  const std::string expected[] = {
      "Kanaboshi.dat:1: 基本点「3x」は数値に直せません。",
      "Toto.dat:3: チーム「鹿島」はこの回の 2 行にも出ています。",
      "Toto.dat:18: ファイルの終わりの 2 バイトは 17 バイトに満たないため、読まれません。",
  };
  // Each search starts where the last one matched, which enforces the order but allows other
  // faults in between. Once a line is missing, at is npos and the later searches fail too.
  size_t at = 0;
  for (const std::string& line : expected) {
    at = r.out.find(line, at);
    EXPECT_NE(at, std::string::npos) << line << "\n" << r.out;
  }
  const json j = json::parse(RunCli("check --json --dir " + dir.path().string()).out);
  EXPECT_EQ(j["faults"][0], json({{"file", "Kanaboshi.dat"},
                                  {"line", 1},
                                  {"kind", "bad_number"},
                                  {"message",
                                   "基本点「3x」は数値に直せません。このチームが出る回を予想すると"
                                   "エラーで止まります。"}}));

  std::filesystem::remove(dir.path() / "Toto.dat");
  r = RunCli("check --dir " + dir.path().string());
  EXPECT_EQ(r.status, 1);
  // The leading newline requires an earlier line of output, so the ratings fault must still be
  // listed before the missing file. No line number is given, as there is no file to point into.
  EXPECT_NE(r.out.find("\nToto.dat: ファイルが見つかりません\n"), std::string::npos) << r.out;
  for (const char* args : {"check --dir /nonexistent", "check --round 3", "check extra"}) {
    EXPECT_EQ(RunCli(args).status, 2) << args;
  }
}

}  // namespace
}  // namespace kanaboshi
