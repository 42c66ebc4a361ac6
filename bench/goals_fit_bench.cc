// One fit of the goals model on the sample's league: the matches with a score
// dated before the day of the last round of sample/Pools.csv and at most
// 1,920 days older, each weighing 0.5^(age in days / 240), the teams
// numbered in the order of their names; from a cold start. Prints its time,
// then once the counts of matches and teams and the fitted mu, home and rho
// of this fit and of the round before's, for a comparison with an
// independent optimiser, and the Newton steps of this fit from a cold start
// and from the round before's fit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/csv/league_csv.h"
#include "data/csv/pools_csv.h"
#include "forecast/goals_model.h"

namespace {

constexpr int32_t kMaxAgeDays = 1920;
constexpr double kHalfLifeDays = 240;

const std::filesystem::path kSample = KANABOSHI_SAMPLE_DIR;

std::chrono::sys_days DayOf(const kanaboshi::CalendarDate& d) {
  return std::chrono::year_month_day{std::chrono::year{d.year},
                                     std::chrono::month{static_cast<unsigned>(d.month)},
                                     std::chrono::day{static_cast<unsigned>(d.day)}};
}

const kanaboshi::LeagueTable& League() {
  static const kanaboshi::LeagueTable table = [] {
    const std::vector<std::string> filed = kanaboshi::FiledTeams(kSample);
    return kanaboshi::ReadLeagueCsv(kSample / kanaboshi::kLeagueFile, filed,
                                    kanaboshi::FolderAliases(kSample, filed));
  }();
  return table;
}

// The dates of the last two rounds of Pools.csv: the fit's and the one
// before, which gives the warm start.
std::vector<kanaboshi::CalendarDate> LastRoundDates() {
  const std::vector<kanaboshi::PoolsRound> rounds =
      kanaboshi::ReadPoolsFile(kSample / kanaboshi::pools_csv::kFileName);
  if (rounds.size() < 2 || !rounds.end()[-1].date || !rounds.end()[-2].date) std::abort();
  return {*rounds.end()[-2].date, *rounds.end()[-1].date};
}

struct Training {
  std::vector<kanaboshi::GoalsMatch> matches;
  int32_t teams = 0;
};

// Every team of the file is numbered, so that the fits of two dates share
// their numbers.
std::map<std::string, int32_t> TeamNumbers() {
  std::map<std::string, int32_t> numbers;
  for (const kanaboshi::LeagueMatch& m : League().matches) {
    numbers.emplace(m.home, 0);
    numbers.emplace(m.away, 0);
  }
  int32_t next = 0;
  for (auto& [name, number] : numbers) number = next++;
  return numbers;
}

Training TrainingBefore(const kanaboshi::CalendarDate& date) {
  static const std::map<std::string, int32_t> numbers = TeamNumbers();
  Training t{{}, static_cast<int32_t>(numbers.size())};
  for (const kanaboshi::LeagueMatch& m : League().matches) {
    if (!m.home_goals || !m.away_goals) continue;
    const auto age = (DayOf(date) - DayOf(m.date)).count();
    if (age <= 0 || age > kMaxAgeDays) continue;
    t.matches.push_back({numbers.at(m.home), numbers.at(m.away), *m.home_goals, *m.away_goals,
                         std::pow(0.5, static_cast<double>(age) / kHalfLifeDays)});
  }
  return t;
}

const Training& FitTraining() {
  static const Training t = TrainingBefore(LastRoundDates()[1]);
  return t;
}

void BM_GoalsFit(benchmark::State& state) {
  const Training& t = FitTraining();
  for (auto _ : state) {
    const kanaboshi::GoalsFit fit = kanaboshi::FitGoalsModel(t.matches, t.teams);
    if (!fit.model) std::abort();
    benchmark::DoNotOptimize(fit.model->mu);
  }
}

BENCHMARK(BM_GoalsFit)->Unit(benchmark::kMillisecond);

int32_t TeamsPlaying(const Training& t) {
  std::vector<bool> plays(static_cast<size_t>(t.teams));
  for (const kanaboshi::GoalsMatch& m : t.matches) plays[m.home] = plays[m.away] = true;
  return static_cast<int32_t>(std::count(plays.begin(), plays.end(), true));
}

// The rows, the teams and the fitted mu, home and rho of one date's fit.
void PrintFitOf(const kanaboshi::CalendarDate& date, const Training& t,
                const kanaboshi::GoalsModel& m) {
  std::printf("matches before %s: %zu, teams playing %d (of %d)\n", date.Format().c_str(),
              t.matches.size(), TeamsPlaying(t), t.teams);
  std::printf("  mu %.10f home %.10f rho %.10f\n", m.mu, m.home, m.rho);
}

void PrintFit() {
  const std::vector<kanaboshi::CalendarDate> dates = LastRoundDates();
  const Training& t = FitTraining();
  const kanaboshi::GoalsFit cold = kanaboshi::FitGoalsModel(t.matches, t.teams);
  const Training before = TrainingBefore(dates[0]);
  const kanaboshi::GoalsFit previous = kanaboshi::FitGoalsModel(before.matches, before.teams);
  if (!cold.model || !previous.model) std::abort();
  const kanaboshi::GoalsFit warm = kanaboshi::FitGoalsModel(t.matches, t.teams, &*previous.model);
  if (!warm.model) std::abort();
  const kanaboshi::GoalsModel& m = *cold.model;
  std::printf("\nthe timed fit, ");
  PrintFitOf(dates[1], t, m);
  std::printf("the round before, ");
  PrintFitOf(dates[0], before, *previous.model);
  std::printf("Newton steps of the timed fit: cold %d, warm from the round before %d\n",
              cold.iterations, warm.iterations);
  std::printf("warm - cold: mu %.2e home %.2e rho %.2e\n", std::abs(warm.model->mu - m.mu),
              std::abs(warm.model->home - m.home), std::abs(warm.model->rho - m.rho));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  PrintFit();
  return 0;
}
