// The walk-forward analysis against what it stands beside. Over the largest
// round card file the layout allows (rounds 32 to 999, every match decided,
// 28 teams rated): every round forecast with refit ratings and all of them
// scored, against the plain run over the same files. On the sample: the best
// ticket of its open round within 10,000 yen, against the forecast that the
// ticket needs, which walks every earlier round. Prints each time and the
// ratios of sides run alternately pair by pair.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/paired_ratios.h"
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

// A folder with the largest files, removed when the benchmark ends.
const std::filesystem::path& LargeFolder() {
  static const auto folder = [] {
    auto scratch = std::make_unique<t::ScratchDir>();
    scratch->Write(kanaboshi::rating_format::kFileName, RatingsFile());
    scratch->Write(f::kFileName, RoundCardFile());
    return scratch;
  }();
  return folder->path();
}

// A copy of the sample, so that the readers' recovery never touches the
// sources.
const std::filesystem::path& SampleFolder() {
  static const auto folder = [] {
    auto scratch = std::make_unique<t::ScratchDir>();
    for (const char* name : {kanaboshi::rating_format::kFileName, f::kFileName}) {
      std::filesystem::copy_file(std::filesystem::path(KANABOSHI_SAMPLE_DIR) / name,
                                 scratch->path() / name);
    }
    return scratch;
  }();
  return folder->path();
}

// What `run` does: the ratings read, the rule replayed to the file's end.
void PlainRun() {
  const kanaboshi::RatingTable ratings =
      kanaboshi::LoadRatingTable(LargeFolder() / kanaboshi::rating_format::kFileName);
  const auto outcome = kanaboshi::RunBacktest(ratings, LargeFolder() / f::kFileName, "3", 2);
  if (outcome.end != kanaboshi::RunEnd::kFileEnd) std::abort();
  benchmark::DoNotOptimize(outcome.totals.stake);
}

// What `evaluate --ratings refit` does over every round.
void RefitWalkAndScores() {
  const kanaboshi::WalkForward walk =
      kanaboshi::WalkForwardOnFile(LargeFolder(), {kanaboshi::RatingsInForce::kRefit, 0});
  const kanaboshi::Evaluation evaluation =
      kanaboshi::EvaluateForecasts(walk.forecasts, walk.rounds, f::kFirstRound, f::kLastRound);
  constexpr size_t kRounds = f::kLastRound - f::kFirstRound + 1;
  if (!evaluation.summary || evaluation.rounds.size() != kRounds) std::abort();
  benchmark::DoNotOptimize(evaluation.summary->skill);
}

// What `forecast` does for the sample's open round: every round forecast from
// the ones before it, the last one kept.
kanaboshi::RoundForecast ForecastOfOpenRound() {
  kanaboshi::WalkForward walk = kanaboshi::WalkForwardOnFile(SampleFolder(), {});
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
  for (auto _ : state) PlainRun();
}

void BM_RefitWalkAndScores(benchmark::State& state) {
  for (auto _ : state) RefitWalkAndScores();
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
BENCHMARK(BM_OneForecast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TicketSearch)->Unit(benchmark::kMicrosecond);

void PrintPairedRatios() {
  using kanaboshi::bench::Clock;
  using kanaboshi::bench::PairedRatios;
  using kanaboshi::bench::PrintRatio;
  // A walk takes a few hundred runs' time; fewer pairs keep this part short.
  constexpr int kWalkPairs = 51;
  constexpr int kTicketPairs = 301;
  PrintRatio("refit walk-forward with scores / plain run",
             PairedRatios(Clock::kThreadCpu, kWalkPairs, RefitWalkAndScores, PlainRun),
             "at most 50");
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
