// round set --from-league: a round's results from the league results of its
// week, and the refusals that leave Toto.dat as it was.
#include "data/csv/league_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/csv/pools_edit.h"
#include "data/format/team_name.h"
#include "data/io/error.h"
#include "data/store/round_card_edit.h"
#include "data/store/round_list.h"
#include "data/text/shift_jis.h"
#include "tests/support/test_files.h"

namespace kanaboshi {
namespace {

using test_support::ScratchDir;

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(CalendarDateTest, PlusDaysCrossesMonthsYearsAndLeapDays) {
  const struct {
    CalendarDate from;
    int32_t days;
    CalendarDate to;
  } cases[] = {
      {{2004, 11, 27}, 6, {2004, 12, 3}}, {{2004, 2, 28}, 1, {2004, 2, 29}},
      {{2003, 2, 28}, 1, {2003, 3, 1}},   {{2003, 12, 31}, 1, {2004, 1, 1}},
      {{2004, 3, 1}, -1, {2004, 2, 29}},  {{2004, 11, 20}, 0, {2004, 11, 20}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.from.PlusDays(c.days), c.to) << c.from.Format();
    EXPECT_EQ(c.to.DayNumber() - c.from.DayNumber(), c.days) << c.from.Format();
  }
}

TEST(CalendarDateTest, DayNumberCountsFromTheEpoch) {
  EXPECT_EQ((CalendarDate{1970, 1, 1}.DayNumber()), 0);
  EXPECT_EQ((CalendarDate{1969, 12, 31}.DayNumber()), -1);
  EXPECT_EQ((CalendarDate{2004, 11, 20}.DayNumber()), 12742);
}

// A copy of the sample, whose League.csv holds every match of its rounds.
class LeagueResultsTest : public ::testing::Test {
 protected:
  LeagueResultsTest() {
    for (const char* name : {"Kanaboshi.dat", "Toto.dat", "League.csv", "Aliases.csv", "Pools.csv"})
      dir_.Write(name, ReadBytes(std::filesystem::path(KANABOSHI_SAMPLE_DIR) / name));
    rounds_ = ReadBytes(dir_.path() / "Toto.dat");
    for (const RoundOnFile& round : ReadRoundsOnFile(dir_.path())) {
      if (round.round == 78) round78_ = round;
    }
  }

  // Round 78's first match, as League.csv writes it (UTF-8).
  std::string FirstMatchRow(const std::string& date, const std::string& score) const {
    return date + "," + SjisToUtf8(std::string(TeamNameText(round78_.home[0]))) + "," +
           SjisToUtf8(std::string(TeamNameText(round78_.away[0]))) + "," + score + ",J1\r\n";
  }

  void Replace(const char* file, const std::string& from, const std::string& to) {
    std::string text = ReadBytes(dir_.path() / file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    dir_.Write(file, text.replace(at, from.size(), to));
  }

  // The refusal of setting `round` from the league, UTF-8; Toto.dat stays.
  std::string Refusal(int32_t round) {
    const std::string before = ReadBytes(dir_.path() / "Toto.dat");
    std::string message;
    try {
      SetRoundResultsFromLeague(dir_.path(), round, std::nullopt);
      ADD_FAILURE() << "no refusal";
    } catch (const Error& e) {
      message = SjisToUtf8(e.message());
    }
    EXPECT_EQ(ReadBytes(dir_.path() / "Toto.dat"), before);
    return message;
  }

  ScratchDir dir_;
  std::string rounds_;
  RoundOnFile round78_;
};

TEST_F(LeagueResultsTest, EveryDecidedRoundComesBackFromItsWeek) {
  for (int32_t round = 32; round <= 78; ++round) {
    RoundResults undecided;
    undecided.marks = std::string(13, '-');
    SetRoundResults(dir_.path(), round, undecided);
    SetRoundResultsFromLeague(dir_.path(), round, std::nullopt);
  }
  EXPECT_EQ(ReadBytes(dir_.path() / "Toto.dat"), rounds_);
}

TEST_F(LeagueResultsTest, PrizesGivenAreSetWithTheResults) {
  SetRoundResultsFromLeague(dir_.path(), 78, std::array<int32_t, 3>{1, 2, 3});
  for (const RoundOnFile& round : ReadRoundsOnFile(dir_.path())) {
    if (round.round != 78) continue;
    EXPECT_EQ(round.marks, round78_.marks);
    EXPECT_EQ(round.prizes[0], 1);
    EXPECT_EQ(round.prizes[2], 3);
  }
}

TEST_F(LeagueResultsTest, RefusesNamingWhatIsMissing) {
  const std::string match = "第1試合 " + SjisToUtf8(std::string(TeamNameText(round78_.home[0]))) +
                            "－" + SjisToUtf8(std::string(TeamNameText(round78_.away[0])));
  // The open round's matches are fixtures without a score.
  EXPECT_EQ(Refusal(79).find("第1試合 "), 0u) << Refusal(79);
  EXPECT_EQ(Refusal(80), "第80回はファイルにありません。");
  // A second result of the same pairing within the week.
  dir_.Write("League.csv",
             ReadBytes(dir_.path() / "League.csv") + FirstMatchRow("2004-11-21", "0,0"));
  EXPECT_NE(Refusal(78).find(match + " の結果が League.csv に二つあります"), std::string::npos)
      << Refusal(78);
}

TEST_F(LeagueResultsTest, OnlyTheWeekFromTheRoundsDateCounts) {
  // Round 78 is dated 2004-11-20: a result a week later is the next round's.
  Replace("Pools.csv", "78,2004-11-20,", "78,2004-11-13,");
  EXPECT_NE(Refusal(78).find("の結果が League.csv の 2004-11-13 から 2004-11-19 までにありません"),
            std::string::npos)
      << Refusal(78);
  Replace("Pools.csv", "78,2004-11-13,", "78,,");
  EXPECT_EQ(Refusal(78), "第78回の日付が Pools.csv にありません。");
}

// The rounds that a weekend's results decide: every match of the card with
// one result in the week from the round's date.
TEST_F(LeagueResultsTest, AWeekendsResultsDecideTheRoundsOfAllTheirMatches) {
  const std::vector<RoundOnFile> rounds = ReadRoundsOnFile(dir_.path());
  const std::vector<PoolsRound> pools = LoadPoolsRounds(dir_.path());
  const RoundOnFile& round79 = rounds.back();
  ASSERT_EQ(round79.round, 79);
  // Round 79 is dated 2004-11-27.
  const auto weekend = [&](CalendarDate date) {
    LeagueTable table;
    for (size_t k = 0; k < 13; ++k) {
      LeagueMatch& match = table.matches.emplace_back();
      match.date = date;
      match.home = std::string_view(round79.home[k]);
      match.away = std::string_view(round79.away[k]);
      match.home_goals = 1;
      match.away_goals = 0;
    }
    return table;
  };
  EXPECT_EQ(RoundsDecidedBy(rounds, pools, weekend({2004, 11, 27})), std::vector<int32_t>{79});
  EXPECT_EQ(RoundsDecidedBy(rounds, pools, weekend({2004, 12, 3})), std::vector<int32_t>{79});
  EXPECT_EQ(RoundsDecidedBy(rounds, pools, weekend({2004, 12, 4})), std::vector<int32_t>{});
  EXPECT_EQ(RoundsDecidedBy(rounds, pools, weekend({2004, 11, 26})), std::vector<int32_t>{});
  LeagueTable twelve = weekend({2004, 11, 27});
  twelve.matches.pop_back();
  EXPECT_EQ(RoundsDecidedBy(rounds, pools, twelve), std::vector<int32_t>{});
  LeagueTable unplayed = weekend({2004, 11, 27});
  unplayed.matches[4].home_goals = unplayed.matches[4].away_goals = std::nullopt;
  EXPECT_EQ(RoundsDecidedBy(rounds, pools, unplayed), std::vector<int32_t>{});
  // Two results of one match: which one counts is for the user to say.
  LeagueTable twice = weekend({2004, 11, 27});
  twice.matches.push_back(twice.matches[0]);
  twice.matches.back().date = {2004, 11, 28};
  EXPECT_EQ(RoundsDecidedBy(rounds, pools, twice), std::vector<int32_t>{});
  // Without its date in Pools.csv the round cannot be set from the league.
  std::vector<PoolsRound> undated = pools;
  std::ranges::find(undated, 79, &PoolsRound::round)->date.reset();
  EXPECT_EQ(RoundsDecidedBy(rounds, undated, weekend({2004, 11, 27})), std::vector<int32_t>{});
}

}  // namespace
}  // namespace kanaboshi
