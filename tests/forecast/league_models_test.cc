#include "forecast/league_models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/format/team_name.h"

namespace kanaboshi {
namespace {

std::string Team(const char* name) { return std::string(*CanonicalTeamName(name)); }

// A, B and C on the ratings file with bases 50, 40 and 45: Elo starts of
// 1525, 1475 and 1500, and 1475 for a team not on it.
RatingTable ThreeTeams() {
  RatingTable table;
  table[0] = {TeamName(Team("A")), "50", "05"};
  table[1] = {TeamName(Team("B")), "40", "05"};
  table[2] = {TeamName(Team("C")), "45", "05"};
  return table;
}

std::vector<PoolsRound> DatedRound32(CalendarDate date) {
  PoolsRound round;
  round.round = 32;
  round.date = date;
  return {round};
}

LeagueMatch Played(CalendarDate date, const std::string& home, const std::string& away,
                   int home_goals, int away_goals) {
  return {date, home, away, home_goals, away_goals, {}, 0};
}

// Out of date order, two matches of A on one day, a match on the round's
// day and a fixture, all of which the ladder must take as Elo takes them.
LeagueTable SmallLeague() {
  LeagueTable league;
  league.matches = {
      Played({2004, 1, 2}, Team("A"), Team("B"), 1, 0),
      Played({2004, 1, 1}, "Z", Team("A"), 2, 2),
      Played({2004, 1, 1}, Team("A"), Team("C"), 1, 0),
      Played({2004, 1, 9}, Team("A"), Team("C"), 3, 0),
      {{2004, 1, 5}, Team("C"), Team("B"), std::nullopt, std::nullopt, {}, 0},
  };
  return league;
}

// Round 32 dated 2004-01-09 with A-B, C-Z, D-A (D neither on file nor in the
// league) and A-B for the rest; round 33 without a date.
std::vector<RoundCard> TwoRounds() {
  RoundCard card;
  card.round = 32;
  for (size_t k = 0; k < card.home.size(); ++k) {
    card.home[k] = TeamName(Team("A"));
    card.away[k] = TeamName(Team("B"));
  }
  card.home[1] = TeamName(Team("C"));
  card.away[1] = TeamName(Team("Z"));
  card.home[2] = TeamName(Team("D"));
  card.away[2] = TeamName(Team("A"));
  RoundCard undated = card;
  undated.round = 33;
  return {card, undated};
}

std::vector<RoundForecast> ForecastSmallLeague(int32_t window) {
  const std::vector<PoolsRound> pools = DatedRound32({2004, 1, 9});
  const LeagueHistory league(SmallLeague(), pools);
  const std::vector<RoundCard> rounds = TwoRounds();
  return ForecastRounds(ThreeTeams(), rounds, {RatingsInForce::kElo, window}, &league);
}

// Played Z-A 2-2 and A-C 1-0 on 1 January in file order, then A-B 1-0 on the
// 2nd, from the starts; the match on the round's day is not played yet. The
// other order of the 1st would give A - B = 85.96.
TEST(EloTest, RatingsStandAsTheMatchesBeforeTheRoundsDateLeftThem) {
  const RoundForecast forecast = ForecastSmallLeague(0)[0];
  EXPECT_NEAR(*forecast.matches[0].difference, 86.5841648171563, 1e-9);
  EXPECT_NEAR(*forecast.matches[1].difference, 8.841462888054593, 1e-9);
  EXPECT_NEAR(*forecast.matches[2].difference, -74.22745744229951, 1e-9);
  EXPECT_EQ(forecast.training_matches, 3);
  EXPECT_EQ(forecast.fit.reason, NoModelReason::kTooFewMatches);
  // Two home wins and a draw, (count + 1) / (n + 3).
  const OutcomeProbabilities rates = {0.5, 1.0 / 3, 1.0 / 6};
  for (int k = 0; k < kOutcomes; ++k) EXPECT_DOUBLE_EQ(forecast.base_rates[k], rates[k]);
  for (const MatchForecast& match : forecast.matches) {
    EXPECT_FALSE(match.from_model);
    EXPECT_EQ(match.p, forecast.base_rates);
  }
}

// A window of one round is the 7 days before the round's date, its first
// day included; Elo's own history still runs from the first match.
TEST(EloTest, AWindowTrainsOnTheMatchesOfItsDaysOnly) {
  const RoundForecast forecast = ForecastSmallLeague(1)[0];
  EXPECT_EQ(forecast.training_matches, 1);  // A-B of the 2nd
  EXPECT_DOUBLE_EQ(forecast.base_rates[kHomeWinIndex], 0.5);
  EXPECT_NEAR(*forecast.matches[0].difference, 86.5841648171563, 1e-9);
}

TEST(EloTest, ARoundWithoutADateHasThirdsAndItsOwnReason) {
  const RoundForecast forecast = ForecastSmallLeague(0)[1];
  EXPECT_EQ(forecast.fit.reason, NoModelReason::kNoDate);
  EXPECT_EQ(forecast.training_matches, 0);
  for (const MatchForecast& match : forecast.matches) {
    EXPECT_FALSE(match.difference);
    for (const double p : match.p) EXPECT_DOUBLE_EQ(p, 1.0 / 3);
  }
}

// 300 matches of the three teams, a day apart, with every outcome: the model
// is fitted and every match of the round takes its chances.
TEST(EloTest, EnoughMatchesGiveEveryMatchTheModelsChances) {
  LeagueTable league;
  const char* teams[] = {"A", "B", "C"};
  CalendarDate date{2003, 1, 1};
  for (int m = 0; m < 300; ++m, date = date.PlusDays(1)) {
    const int home_goals = m % 4, away_goals = (m * 7) % 3;
    league.matches.push_back(
        Played(date, Team(teams[m % 3]), Team(teams[(m + 1) % 3]), home_goals, away_goals));
  }
  const std::vector<PoolsRound> pools = DatedRound32(date);
  const LeagueHistory history(league, pools);
  const std::vector<RoundCard> rounds = TwoRounds();
  const RoundForecast forecast =
      ForecastRounds(ThreeTeams(), rounds, {RatingsInForce::kElo, 0}, &history)[0];
  ASSERT_EQ(forecast.fit.reason, NoModelReason::kNone);
  EXPECT_EQ(forecast.training_matches, 300);
  for (const MatchForecast& match : forecast.matches) {
    EXPECT_TRUE(match.from_model);
    EXPECT_EQ(match.p, forecast.fit.model->Probabilities(*match.difference));
  }
  EXPECT_GT(forecast.matches[0].p[kHomeWinIndex], 0);
}

// Leagues that no model should take as real ones, each with 200 matches
// before round 32's date.
struct DegenerateLeague {
  const char* name;
  LeagueMatch (*match)(int m, CalendarDate date);
};

const DegenerateLeague kDegenerateLeagues[] = {
    {"one team playing itself",
     [](int m, CalendarDate date) { return Played(date, Team("A"), Team("A"), m % 3, m % 2); }},
    {"all draws",
     [](int m, CalendarDate date) { return Played(date, Team("A"), Team("B"), m % 4, m % 4); }},
    {"a team that never scores",
     [](int m, CalendarDate date) {
       return m % 2 == 0 ? Played(date, Team("A"), Team("B"), m % 5, 0)
                         : Played(date, Team("B"), Team("C"), 0, m % 3);
     }},
    {"10,000 goals and more",
     [](int m, CalendarDate date) {
       return Played(date, Team("A"), Team(m % 2 ? "B" : "C"), 99 - m % 3, 99 - m % 2);
     }},
    {"every match on one day",
     [](int m, CalendarDate) {
       return Played({2003, 6, 1}, Team(m % 2 ? "A" : "B"), Team(m % 3 ? "C" : "Z"), m % 4, m % 3);
     }},
};

TEST(LeagueModelsTest, DegenerateLeaguesGiveChancesOrBaseRatesWithAReason) {
  for (const DegenerateLeague& degenerate : kDegenerateLeagues) {
    LeagueTable league;
    CalendarDate date{2003, 1, 1};
    for (int m = 0; m < 200; ++m, date = date.PlusDays(1)) {
      league.matches.push_back(degenerate.match(m, date));
    }
    const LeagueHistory history(league, DatedRound32(date));
    const std::vector<RoundCard> rounds = TwoRounds();
    for (const RatingsInForce model : {RatingsInForce::kElo, RatingsInForce::kGoals}) {
      for (const int32_t window : {0, 5}) {
        const RoundForecast forecast =
            ForecastRounds(ThreeTeams(), rounds, {model, window}, &history)[0];
        SCOPED_TRACE(std::string(degenerate.name) + ", model " +
                     std::to_string(static_cast<int>(model)) + ", window " +
                     std::to_string(window));
        for (const MatchForecast& match : forecast.matches) {
          double sum = 0;
          for (const double p : match.p) {
            EXPECT_TRUE(std::isfinite(p) && p >= 0 && p <= 1) << p;
            sum += p;
          }
          EXPECT_NEAR(sum, 1, 1e-12);
          if (!match.from_model) {
            EXPECT_EQ(match.p, forecast.base_rates);
            EXPECT_NE(forecast.fit.reason, NoModelReason::kNone);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace kanaboshi
