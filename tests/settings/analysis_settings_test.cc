/*
 * Checks that the analysis choices survive a save and a load, and that bad input falls back to
 * defaults. Each test writes an ini file into a scratch folder and reads it through the same
 * functions that the program calls. The file is shared with the web addresses, so saving has to
 * leave foreign keys alone.
 */
#include "settings/analysis_settings.h"

#include <gtest/gtest.h>

#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::ScratchDir;

TEST(AnalysisSettingsTest, SavedChoicesComeBackAndOtherKeysStay) {
  ScratchDir dir;
  const std::string path = dir.Write("kanaboshi.ini",
                                     "TeamPageHost=http://127.0.0.1:9090\n"
                                     "HomePageAddress=https://pages.example/\n")
                               .string();
  // Neither key belongs to the analysis, so the load gives the defaults.
  EXPECT_EQ(LoadAnalysisSettings(path), AnalysisSettings{});
  const AnalysisSettings chosen{RatingsInForce::kGoals, 30, 25'000, {500, 1'000'000, 10'000}};
  ASSERT_TRUE(SaveAnalysisSettings(chosen, path));
  EXPECT_EQ(LoadAnalysisSettings(path), chosen);
  // The address keys stand under no section here and under [General] in the tests of the user
  // settings; both forms are read.
  EXPECT_EQ(LoadUserSettings(path).addresses.team_page_host, "http://127.0.0.1:9090");
  EXPECT_EQ(LoadUserSettings(path).addresses.home_page_address, "https://pages.example/");
}

TEST(AnalysisSettingsTest, ValuesOutOfRangeKeepTheirDefaults) {
  // Each file spoils all four keys at once, so a single comparison with the defaults covers them.
  // Budget=1050 fails although it lies between accepted amounts, and one bad entry, as the 150 in
  // "1000,150", costs the whole list.
  const char* const files[] = {
      "[Analysis]\nRefitRatings=2\nTrainingRounds=4\nBudget=99\nStrategyBudgets=1000,150\n",
      "[Analysis]\nRefitRatings=yes\nTrainingRounds=201\nBudget=1000100\nStrategyBudgets=\n",
      "[Analysis]\nRefitRatings=\nTrainingRounds=-5\nBudget=1050\nStrategyBudgets=ten\n",
  };
  for (const char* text : files) {
    ScratchDir dir;
    EXPECT_EQ(LoadAnalysisSettings(dir.Write("kanaboshi.ini", text).string()), AnalysisSettings{})
        << text;
  }
}

// Ratings names the kind; a file written before it had only RefitRatings,
// which is read where Ratings is missing and never over it.
TEST(AnalysisSettingsTest, RatingsKindIsReadFromEitherKey) {
  // The kind is matched by exact case: "Elo" is unknown and gives kFile, and since Ratings is
  // present, RefitRatings=1 is not consulted.
  const struct {
    const char* text;
    RatingsInForce ratings;
  } cases[] = {
      {"[Analysis]\nRefitRatings=1\n", RatingsInForce::kRefit},
      {"[Analysis]\nRefitRatings=0\n", RatingsInForce::kFile},
      {"[Analysis]\nRatings=elo\n", RatingsInForce::kElo},
      {"[Analysis]\nRatings=goals\nRefitRatings=1\n", RatingsInForce::kGoals},
      {"[Analysis]\nRatings=file\nRefitRatings=1\n", RatingsInForce::kFile},
      {"[Analysis]\nRatings=Elo\nRefitRatings=1\n", RatingsInForce::kFile},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    const std::string path = dir.Write("kanaboshi.ini", c.text).string();
    EXPECT_EQ(LoadAnalysisSettings(path).ratings, c.ratings) << c.text;
    // Saved again, the kind stays whatever the old key said.
    AnalysisSettings settings = LoadAnalysisSettings(path);
    ASSERT_TRUE(SaveAnalysisSettings(settings, path));
    EXPECT_EQ(LoadAnalysisSettings(path).ratings, c.ratings) << c.text;
  }
}

TEST(AnalysisSettingsTest, AFileThatCannotBeWrittenIsTold) {
  ScratchDir dir;
  // A folder under the file's own name blocks the write whatever rights the tests run with, root's
  // included.
  std::filesystem::create_directory(dir.path() / "kanaboshi.ini");
  EXPECT_FALSE(SaveAnalysisSettings({}, (dir.path() / "kanaboshi.ini").string()));
}

}  // namespace
}  // namespace kanaboshi
