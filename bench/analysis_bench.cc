// The walk-forward analysis against what it stands beside. Over the largest
// round card file the layout allows (rounds 32 to 999, every match decided,
// 28 teams rated) beside a League.csv of 20 seasons of 40 teams: every round
// forecast with refit ratings, Elo and the goals model and all of them
// scored, against the plain run over the same files; the same for the
// sample. On the sample: the best ticket of its open round within 10,000
// yen, against the forecast that the ticket needs, which walks every earlier
// round. Prints each time and the ratios of sides run alternately pair by
// pair.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/paired_ratios.h"
#include "bench/sample_copy.h"
#include "data/csv/league_csv.h"
#include "data/csv/pools_csv.h"
#include "data/format/rating_format.h"
#include "data/format/rating_table.h"
#include "forecast/outcome_model.h"
#include "forecast/scores.h"
#include "forecast/ticket.h"
#include "forecast/walk_forward.h"
#include "predict/backtest.h"
#include "tests/support/test_files.h"

namespace {

namespace f = kanaboshi::round_card_format;
namespace t = kanaboshi::test_support;

constexpr int kTeams = 28;
constexpr int64_t kTicketBudget = 10000;  // yen

int32_t BasePoints(int team) { return 20 + 37 * team % 70; }
int32_t HomePoints(int team) { return team % 16; }

std::string RatingsFile() {
  std::string bytes;
  for (int i = 0; i < kTeams; ++i) {
    bytes += t::RatingLine(t::kTeamsUtf8[i], kanaboshi::rating_format::PointsText(BasePoints(i)),
                           kanaboshi::rating_format::PointsText(HomePoints(i)));
  }
  return bytes;
}

// Results drawn from an ordered logit of the file's ratings, with a fixed
// seed, so that the fits work on matches as real ones look: the stronger side
// wins more often, and about a quarter of the matches are draws.
char DrawResult(int home, int away, std::mt19937* random) {
  static constexpr kanaboshi::OrderedLogit kTruth{0.03, -1.2, 0.1};
  const int32_t difference = BasePoints(home) + HomePoints(home) - BasePoints(away);
  const kanaboshi::OutcomeProbabilities p = kTruth.Probabilities(difference);
  std::discrete_distribution<int> outcome(p.begin(), p.end());
  return static_cast<char>('0' + kanaboshi::ResultOfOutcome(outcome(*random)));
}

std::string RoundCardFile() {
  std::mt19937 random(20261216);
  std::string bytes;
  for (int n = f::kFirstRound; n <= f::kLastRound; ++n) {
    std::vector<t::TestMatch> matches;
    for (int k = 0; k < static_cast<int>(f::kMatches); ++k) {
      const int home = (n + k) % kTeams, away = (n + 2 * k + 1) % kTeams;
      matches.push_back({std::string(t::kTeamsUtf8[home]), std::string(t::kTeamsUtf8[away]),
                         DrawResult(home, away, &random)});
    }
    bytes += t::RoundLines(n, matches);
  }
  return bytes;
}

constexpr int kLeagueTeams = 40;
constexpr int kSeasons = 20;
constexpr int kSeasonDays = 364;
const kanaboshi::CalendarDate kFirstDay{1990, 3, 3};

// The 28 rated teams and 12 more.
std::string LeagueTeam(int team) {
  return team < kTeams ? std::string(t::kTeamsUtf8[team]) : "クラブ" + std::to_string(team);
}

// Goals drawn from a Poisson model in which the teams of lower numbers are
// stronger, with a fixed seed.
std::pair<int, int> DrawScore(int home, int away, std::mt19937* random) {
  const double strength_gap = 0.01 * (away - home);
  std::poisson_distribution<int> home_goals(1.4 * std::exp(strength_gap));
  std::poisson_distribution<int> away_goals(1.1 * std::exp(-strength_gap));
  return {home_goals(*random), away_goals(*random)};
}

// Each season every pair of teams once, 20 matches a week on the week's
// Saturday: 15,600 matches.
std::string LeagueFile() {
  std::mt19937 random(20270103);
  std::string text = "date,home,away,home_goals,away_goals\n";
  for (int season = 0; season < kSeasons; ++season) {
    int match = 0;
    for (int a = 0; a < kLeagueTeams; ++a) {
      for (int b = a + 1; b < kLeagueTeams; ++b, ++match) {
        const bool a_at_home = (a + b + season) % 2 == 0;
        const int home = a_at_home ? a : b, away = a_at_home ? b : a;
        const auto [home_goals, away_goals] = DrawScore(home, away, &random);
        const int day = season * kSeasonDays + 7 * (match / (kLeagueTeams / 2));
        text += kFirstDay.PlusDays(day).Format() + "," + LeagueTeam(home) + "," + LeagueTeam(away) +
                "," + std::to_string(home_goals) + "," + std::to_string(away_goals) + "\n";
      }
    }
  }
  return text;
}

// Every round dated, a week apart, from the league's second season on.
std::string PoolsFile() {
  std::string text = "round,date,sales,carryover,cap";
  for (int k = 1; k <= static_cast<int>(f::kMatches); ++k) {
    for (const char* outcome : {"1", "0", "2"}) text += ",m" + std::to_string(k) + "_" + outcome;
  }
  text += "\n";
  for (int n = f::kFirstRound; n <= f::kLastRound; ++n) {
    text += std::to_string(n) + "," +
            kFirstDay.PlusDays(kSeasonDays + 7 * (n - f::kFirstRound)).Format() +
            std::string(3 + 3 * f::kMatches, ',') + "\n";
  }
  return text;
}

// A folder with the largest files, removed when the benchmark ends.
const std::filesystem::path& LargeFolder() {
  static const auto folder = [] {
    auto scratch = std::make_unique<t::ScratchDir>();
    scratch->Write(kanaboshi::rating_format::kFileName, RatingsFile());
    scratch->Write(f::kFileName, RoundCardFile());
    scratch->Write(kanaboshi::kLeagueFile, LeagueFile());
    scratch->Write(kanaboshi::pools_csv::kFileName, PoolsFile());
    return scratch;
  }();
  return folder->path();
}

// What `run` does: the ratings read, the rule replayed to the file's end or
// its open round.
void PlainRun(const std::filesystem::path& folder) {
  const kanaboshi::RatingTable ratings =
      kanaboshi::LoadRatingTable(folder / kanaboshi::rating_format::kFileName);
  const auto outcome = kanaboshi::RunBacktest(ratings, folder / f::kFileName, "3", 2);
  if (outcome.end == kanaboshi::RunEnd::kError) std::abort();
  benchmark::DoNotOptimize(outcome.totals.stake);
}

// What `evaluate --ratings ... --from 32` does over every round of `folder`.
void WalkAndScores(const std::filesystem::path& folder, kanaboshi::RatingsInForce ratings) {
  const kanaboshi::WalkForward walk = kanaboshi::WalkForwardOnFile(folder, {ratings, 0});
  const kanaboshi::Evaluation evaluation =
      kanaboshi::EvaluateForecasts(walk.forecasts, walk.rounds, f::kFirstRound, f::kLastRound);
  if (!evaluation.summary || evaluation.rounds.empty()) std::abort();
  benchmark::DoNotOptimize(evaluation.summary->skill);
}

// What `forecast` does for the sample's open round: every round forecast from
// the ones before it, the last one kept.
kanaboshi::RoundForecast ForecastOfOpenRound() {
  kanaboshi::WalkForward walk = kanaboshi::WalkForwardOnFile(kanaboshi::bench::SampleCopy(), {});
  if (walk.forecasts.empty()) std::abort();
  return std::move(walk.forecasts.back());
}

const kanaboshi::RoundProbabilities& OpenRoundProbabilities() {
  static const kanaboshi::RoundProbabilities p = [] {
    const kanaboshi::RoundForecast forecast = ForecastOfOpenRound();
    if (!forecast.fit.model) std::abort();  // the search should work on a model's chances
    kanaboshi::RoundProbabilities round;
    for (size_t k = 0; k < round.size(); ++k) round[k] = forecast.matches[k].p;
    return round;
  }();
  return p;
}

void OneForecast() { benchmark::DoNotOptimize(ForecastOfOpenRound().matches[0].p); }

void TicketSearch() {
  const auto ticket = kanaboshi::BestTicket(OpenRoundProbabilities(), kTicketBudget);
  if (!ticket) std::abort();
  benchmark::DoNotOptimize(ticket->p13);
}

void BM_PlainRun(benchmark::State& state) {
  for (auto _ : state) PlainRun(LargeFolder());
}

void BM_RefitWalkAndScores(benchmark::State& state) {
  for (auto _ : state) WalkAndScores(LargeFolder(), kanaboshi::RatingsInForce::kRefit);
}

void BM_EloWalkAndScores(benchmark::State& state) {
  for (auto _ : state) WalkAndScores(LargeFolder(), kanaboshi::RatingsInForce::kElo);
}

void BM_GoalsWalkAndScores(benchmark::State& state) {
  for (auto _ : state) WalkAndScores(LargeFolder(), kanaboshi::RatingsInForce::kGoals);
}

void BM_OneForecast(benchmark::State& state) {
  for (auto _ : state) OneForecast();
}

void BM_TicketSearch(benchmark::State& state) {
  OpenRoundProbabilities();  // computed once, outside the timed loop
  for (auto _ : state) TicketSearch();
}

BENCHMARK(BM_PlainRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefitWalkAndScores)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EloWalkAndScores)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoalsWalkAndScores)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OneForecast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TicketSearch)->Unit(benchmark::kMicrosecond);

// The walk of each model over `folder` against the plain run over it.
void PrintWalkRatios(const char* name, const std::filesystem::path& folder, int pairs) {
  using kanaboshi::RatingsInForce;
  using kanaboshi::bench::Clock;
  using kanaboshi::bench::PairedRatios;
  using kanaboshi::bench::PrintRatio;
  const auto plain = [&] { PlainRun(folder); };
  const struct {
    const char* model;
    RatingsInForce ratings;
    const char* goal;
  } walks[] = {{"refit", RatingsInForce::kRefit, "at most 50"},
               {"elo", RatingsInForce::kElo, "at most 50"},
               {"goals", RatingsInForce::kGoals, "at most 1,000"}};
  for (const auto& walk : walks) {
    PrintRatio(std::string(walk.model) + " walk-forward with scores / plain run, " + name,
               PairedRatios(
                   Clock::kThreadCpu, pairs, [&] { WalkAndScores(folder, walk.ratings); }, plain),
               walk.goal);
  }
}

void PrintPairedRatios() {
  using kanaboshi::bench::Clock;
  using kanaboshi::bench::PairedRatios;
  using kanaboshi::bench::PrintRatio;
  // A walk takes a few hundred runs' time, a goals walk of the largest files
  // many thousand; fewer pairs keep this part short.
  constexpr int kSamplePairs = 21;
  constexpr int kLargePairs = 5;
  constexpr int kTicketPairs = 301;
  PrintWalkRatios("sample", kanaboshi::bench::SampleCopy(), kSamplePairs);
  PrintWalkRatios("largest files", LargeFolder(), kLargePairs);
  OpenRoundProbabilities();  // computed once, before the first pair
  PrintRatio("ticket search within 10,000 yen / forecast of one round",
             PairedRatios(Clock::kThreadCpu, kTicketPairs, TicketSearch, OneForecast), "at most 1");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\nround card file: rounds %d-%d, %ju bytes\n", f::kFirstRound, f::kLastRound,
              static_cast<uintmax_t>(std::filesystem::file_size(LargeFolder() / f::kFileName)));
  PrintPairedRatios();
  return 0;
}
