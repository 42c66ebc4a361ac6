// kanaboshi-cli pools set and pools show, and check on a folder with Pools.csv.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/cli_run.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using json = nlohmann::ordered_json;
using test_support::CliResult;
using test_support::RunCli;
using test_support::ScratchDir;

// Builds the paste for one round, 13 lines in all: first once, then rest twelve times.
std::string Lines(std::string_view first, std::string_view rest) {
  std::string text = std::string(first) + "\r\n";
  for (int line = 1; line < 13; ++line) text += std::string(rest) + "\r\n";
  return text;
}

// A copy of the sample's data files (rounds 32 to 79) and a file of pasted
// shares.
class PoolsCliTest : public ::testing::Test {
 protected:
  PoolsCliTest() {
    for (const char* name : {"Kanaboshi.dat", "Toto.dat"}) {
      // Binary mode keeps the line ends and the encoded team names as they are in the sample.
      std::ifstream in(std::string(KANABOSHI_SAMPLE_DIR) + "/" + name, std::ios::binary);
      dir_.Write(name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // Both kinds of line add up to 100: 45.5 + 28.1 + 26.4, and 40 + 30 + 30.
    shares_ = dir_.Write("shares.txt", Lines("45.5%\t28.1%\t26.4%", "40%\t30%\t30%")).string();
  }

  CliResult Pools(const std::string& args) {
    return RunCli("pools " + args + " --dir " + dir_.path().string(), err_);
  }
  std::string Err() const { return dir_.Read("err.txt"); }
  std::string PoolsFile() const { return dir_.Read("Pools.csv"); }

  // Must stay declared before err_, whose initialiser uses its path. Members are initialised in
  // declaration order.
  ScratchDir dir_;
  std::string shares_;
  std::string err_ = (dir_.path() / "err.txt").string();
};

TEST_F(PoolsCliTest, SetKeepsWhatItIsNotGivenAndShowPrintsTheRows) {
  ASSERT_EQ(Pools("set --round 45 --date 2003-04-12 --sales 1500000000").status, 0) << Err();
  // Date and sales are left out on purpose. The output below must still show them from the first
  // call.
  ASSERT_EQ(Pools("set --round 45 --cap 100000000 --shares " + shares_).status, 0) << Err();
  // A shell takes the redirection out of the argument list wherever it stands, so the --dir that
  // Pools appends after it still reaches the program. The dash makes the command read the shares
  // from standard input.
  ASSERT_EQ(Pools("set --round 40 --carryover 2500000 --shares - < " + shares_).status, 0) << Err();

  const CliResult text = Pools("show --round 45");
  EXPECT_EQ(text.status, 0);
  // The carryover of round 45 was never set. The text form prints it as 0 円, while the JSON below
  // keeps it apart as null.
  std::string expected =
      "第45回　日付 2003-04-12　売上 1500000000 円　繰越 0 円　上限 100000000 円\n"
      "   1　1 45.5%　0 28.1%　2 26.4%\n";
  // The match number is right-aligned to four places: three spaces before 2, two before 10.
  for (int match = 2; match <= 13; ++match) {
    expected += (match < 10 ? "   " : "  ") + std::to_string(match) + "　1 40%　0 30%　2 30%\n";
  }
  EXPECT_EQ(text.out, expected);

  const json all = json::parse(Pools("show --json").out);
  ASSERT_EQ(all["rounds"].size(), 2u);
  EXPECT_EQ(all["rounds"][0]["round"], 40);  // in round order, whatever the order of setting
  EXPECT_EQ(all["rounds"][0]["date"], nullptr);
  EXPECT_EQ(all["rounds"][0]["carryover"], 2500000);
  // Comparing the dumped string also pins the key order and the number form, such as 40.0 for a
  // pasted 40%.
  EXPECT_EQ(
      all["rounds"][1].dump(),
      R"({"round":45,"date":"2003-04-12","sales":1500000000,"carryover":null,)"
      R"("cap":100000000,"shares":[[45.5,28.1,26.4],[40.0,30.0,30.0],)" +
          [] {
            std::string rest;
            // The literal above already holds matches 1 and 2. These eleven complete the 13.
            for (int match = 3; match <= 13; ++match)
              rest += std::string(match > 3 ? "," : "") + "[40.0,30.0,30.0]";
            return rest;
          }() +
          "]}");
  EXPECT_TRUE(PoolsFile().starts_with("\xEF\xBB\xBFround,date,sales,carryover,cap,m1_1,"));
  EXPECT_EQ(RunCli("check --dir " + dir_.path().string()).status, 0);
}

TEST_F(PoolsCliTest, ARefusalChangesNothing) {
  ASSERT_EQ(Pools("set --round 45 --sales 1500000000").status, 0) << Err();
  const std::string before = PoolsFile();
  const std::string bad_paste =
      dir_.Write("bad.txt", Lines("45.5\t28.1\t26.4", "40 30 40")).string();
  // Status 1 is expected where the arguments are well formed but do not fit the data, as with
  // round 80 when the sample ends at 79. Status 2 is expected for unusable option values or none
  // at all. The bad paste counts as data.
  const struct {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"set --round 80 --sales 1", 1, "Toto.dat に第80回がありません。\n"},
      {"set --round 45 --shares " + bad_paste, 1,
       "貼り付けた投票率の 2 行目：三つの和が 110 で、100 から 1 より離れています。\n"},
      {"set --round 45 --date 2003-02-30", 2,
       "pools set: --date の値 2003-02-30 は使えません。日付が YYYY-MM-DD の形の、ある日ではあり"
       "ません。\n"},
      {"set --round 45 --carryover 1.5", 2,
       "pools set: --carryover の値 1.5 は使えません。金額が 0 "
       "以上の整数（円）ではありません。\n"},
      {"set --round 45", 2,
       "pools set: --date、--sales、--carryover、--cap、--shares のどれかを指定してください。\n"},
      {"show --round 46", 1, "Pools.csv に第46回の行がありません。\n"},
  };
  for (const auto& c : cases) {
    // The cases share one folder, so the file is compared after each run and a change is pinned to
    // the command that made it.
    EXPECT_EQ(Pools(c.args).status, c.status) << c.args;
    EXPECT_EQ(Err(), c.message) << c.args;
    EXPECT_EQ(PoolsFile(), before) << c.args;
  }
}

TEST_F(PoolsCliTest, AFileThatCannotBeReadIsRefusedAtItsPlaceAndChecked) {
  ASSERT_EQ(Pools("set --round 45 --sales 1500000000").status, 0) << Err();
  std::string bytes = PoolsFile();
  // 15e8 is the same amount in another notation. It must still be refused, because the column
  // takes plain whole yen.
  bytes.replace(bytes.find("1500000000"), 10, "15e8");
  dir_.Write("Pools.csv", bytes);
  // The command sets only the cap, yet the unreadable sales field has to stop it. Otherwise
  // rewriting the file could lose what the user had there.
  EXPECT_EQ(Pools("set --round 45 --cap 1").status, 1);
  EXPECT_EQ(Err(),
            "Pools.csv の 2 行目、3 列目（sales）：金額が 0 以上の整数（円）ではありません。\n");
  EXPECT_EQ(PoolsFile(), bytes);
  const CliResult check = RunCli("check --dir " + dir_.path().string());
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out,
            "Pools.csv:2: Pools.csv の 2 行目、3 列目（sales）：金額が 0 "
            "以上の整数（円）ではありません。\n");
}

}  // namespace
}  // namespace kanaboshi
