// The pools' value of the sample's round 79 (its chances from the Elo
// model, its sales, carry-over and cap from Pools.csv, shares made up by
// tilting each match's chances toward its favourite, as the public votes)
// against the forecast it rests on, which walks every earlier round. Prints
// each time, the ratio of the two run alternately pair by pair, and once the
// best and the favourite line with their values.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/paired_ratios.h"
#include "bench/sample_copy.h"
#include "data/csv/pools_csv.h"
#include "forecast/pools_value.h"
#include "forecast/ticket.h"
#include "forecast/walk_forward.h"

namespace {

constexpr int32_t kRound = 79;
// The share of each match's vote that goes to its favourite beyond the
// chances.
constexpr double kTilt = 0.3;

kanaboshi::RoundProbabilities ForecastOfRound() {
  const kanaboshi::WalkForward walk = kanaboshi::WalkForwardOnFile(
      kanaboshi::bench::SampleCopy(), {kanaboshi::RatingsInForce::kElo, 0});
  for (const kanaboshi::RoundForecast& forecast : walk.forecasts) {
    if (forecast.round != kRound) continue;
    kanaboshi::RoundProbabilities p;
    for (size_t k = 0; k < p.size(); ++k) p[k] = forecast.matches[k].p;
    return p;
  }
  std::abort();
}

// The round's pools with the made-up shares, in hundredths of a percent as
// Pools.csv holds them.
const kanaboshi::PoolsRoundInput& Input() {
  static const kanaboshi::PoolsRoundInput input = [] {
    const kanaboshi::RoundProbabilities p = ForecastOfRound();
    for (kanaboshi::PoolsRound round : kanaboshi::ReadPoolsFile(kanaboshi::bench::SampleCopy() /
                                                                kanaboshi::pools_csv::kFileName)) {
      if (round.round != kRound) continue;
      for (size_t k = 0; k < p.size(); ++k) {
        const auto favourite = std::max_element(p[k].begin(), p[k].end()) - p[k].begin();
        kanaboshi::MatchShares shares{};
        for (int o = 0; o < kanaboshi::kOutcomes; ++o) {
          const double share = (1 - kTilt) * p[k][o] + (o == favourite ? kTilt : 0);
          shares[o] = std::max(1, static_cast<int32_t>(share * 10000 + 0.5));
        }
        round.shares[k] = shares;
      }
      return kanaboshi::PoolsRoundInputOf(p, round);
    }
    std::abort();
  }();
  return input;
}

void OneForecast() { benchmark::DoNotOptimize(ForecastOfRound()); }

void Value() { benchmark::DoNotOptimize(kanaboshi::ValueOfRound(Input()).best.value); }

void BM_OneForecast(benchmark::State& state) {
  for (auto _ : state) OneForecast();
}

void BM_PoolsValue(benchmark::State& state) {
  Input();  // made once, outside the timed loop
  for (auto _ : state) Value();
}

// The same round with the public voting as the forecast, so that no line
// is worth much more than the others.
void BM_PoolsValueAgreeingPublic(benchmark::State& state) {
  kanaboshi::PoolsRoundInput input = Input();
  input.s = input.p;
  for (auto _ : state) benchmark::DoNotOptimize(kanaboshi::ValueOfRound(input).best.value);
}

void BM_LineValue(benchmark::State& state) {
  const kanaboshi::RoundOutcome line = kanaboshi::FavouriteLine(Input().s);
  for (auto _ : state) benchmark::DoNotOptimize(kanaboshi::LineValue(Input(), line));
}

// The ticket of the highest chance of 13 right within 10,000 yen: 100 lines.
void BM_TicketReturn(benchmark::State& state) {
  const auto best = kanaboshi::BestTicket(Input().p, 10000);
  if (!best) std::abort();
  kanaboshi::TicketMarkSets ticket{};
  for (size_t k = 0; k < ticket.size(); ++k) ticket[k] = *kanaboshi::MarkSetOf(best->marks[k]);
  for (auto _ : state) benchmark::DoNotOptimize(kanaboshi::TicketReturn(Input(), ticket));
  state.counters["lines"] = static_cast<double>(kanaboshi::TicketLineCount(ticket));
}

BENCHMARK(BM_OneForecast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoolsValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoolsValueAgreeingPublic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineValue)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TicketReturn)->Unit(benchmark::kMillisecond);

void PrintLine(const char* name, const kanaboshi::LineSummary& line) {
  std::printf("%s line ", name);
  for (int o : line.line) std::printf("%d", kanaboshi::ResultOfOutcome(o));
  std::printf(": p13 %.3g, p12 %.3g, p11 %.3g, value %.2f yen, %.2f without the carry-over\n",
              line.p13, line.p12, line.p11, line.value, line.value_without_carryover);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const kanaboshi::PoolsValue value = kanaboshi::ValueOfRound(Input());
  PrintLine("best", value.best);
  PrintLine("favourite", value.favourite);
  std::printf("play: %s\n", value.play ? "yes" : "no");
  constexpr int kPairs = 21;
  kanaboshi::bench::PrintRatio("pools value of round 79 / forecast of round 79",
                               kanaboshi::bench::PairedRatios(kanaboshi::bench::Clock::kThreadCpu,
                                                              kPairs, Value, OneForecast),
                               "at most 100");
  return 0;
}
