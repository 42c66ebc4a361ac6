// The budget and the training window as kanaboshi-cli, the program's own
// command line and the settings file take them: each value is taken by all
// three or refused by all three, with the core's one message.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "app/window/command_line.h"
#include "data/text/shift_jis.h"
#include "screens/analysis_request.h"
#include "settings/analysis_settings.h"
#include "tests/support/cli_run.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::ScratchDir;

constexpr char kTaken[] = "taken";

// "taken" when kanaboshi-cli `args` runs on the sample data, else its exit
// status and the first line of its standard error.
std::string CliVerdict(const std::string& args) {
  const ScratchDir dir;
  const std::string errors = (dir.path() / "stderr").string();
  const test_support::CliResult r =
      test_support::RunCli(args + " --dir " KANABOSHI_SAMPLE_DIR, errors);
  if (r.status == 0) return kTaken;
  const std::string text = dir.Read("stderr");
  return std::to_string(r.status) + " " + text.substr(0, text.find('\n'));
}

// The same of `kanaboshi --export-sheet a.png` with `options`.
std::string ProgramVerdict(const QStringList& options) {
  const CommandLineRequest request =
      ParseCommandLine(QStringList({"kanaboshi", "--export-sheet", "a.png"}) + options);
  if (request.action == CommandLineAction::kExportSheet) return kTaken;
  return "2 " + request.error.toStdString();
}

// The choices read from a settings file of the [Analysis] `lines`.
AnalysisSettings SettingsOf(const std::string& lines) {
  const ScratchDir dir;
  return LoadAnalysisSettings(dir.Write("kanaboshi.ini", "[Analysis]\n" + lines).string());
}

TEST(AnalysisLimitsTest, BudgetIsTakenOrRefusedAlikeEverywhere) {
  const std::string refused = "2 --budget: " + SjisToUtf8(BudgetRefusal());
  const struct {
    int64_t yen;
    bool taken;
  } cases[] = {{99, false},   {100, true},       {150, false},
               {2'500, true}, {1'000'000, true}, {1'000'100, false}};
  for (const auto& c : cases) {
    const std::string yen = std::to_string(c.yen);
    const std::string expected = c.taken ? kTaken : refused;
    EXPECT_EQ(CliVerdict("ticket --budget " + yen), expected) << yen;
    EXPECT_EQ(ProgramVerdict({"--budget", QString::fromStdString(yen)}), expected) << yen;
    EXPECT_EQ(SettingsOf("Budget=" + yen + "\n").budget == c.yen, c.taken) << yen;
    EXPECT_EQ(SettingsOf("StrategyBudgets=1000," + yen + "\n").strategy_budgets ==
                  std::vector<int64_t>({1000, c.yen}),
              c.taken)
        << yen;
  }
}

TEST(AnalysisLimitsTest, TrainingWindowIsTakenOrRefusedAlikeEverywhere) {
  const std::string refused = "2 --window: " + SjisToUtf8(TrainingWindowRefusal());
  const struct {
    int32_t rounds;
    bool taken;
  } cases[] = {{-1, false}, {0, true}, {4, false}, {5, true}, {200, true}, {201, false}};
  for (const auto& c : cases) {
    const std::string rounds = std::to_string(c.rounds);
    const std::string expected = c.taken ? kTaken : refused;
    EXPECT_EQ(CliVerdict("forecast --window " + rounds), expected) << rounds;
    EXPECT_EQ(ProgramVerdict({"--budget", "1000", "--window", QString::fromStdString(rounds)}),
              expected)
        << rounds;
    // A value refused keeps the default, 0, which is itself a window taken.
    EXPECT_EQ(SettingsOf("TrainingRounds=" + rounds + "\n").window == c.rounds, c.taken) << rounds;
  }
}

}  // namespace
}  // namespace kanaboshi
