// The backtest run over the largest round card file the format allows
// (rounds 32 to 999, every round decided), against plain sequential reads of
// the same file in the same process: line by line through stdio, and in raw
// 64 KiB reads; and the run with its ledger against the plain run. Prints
// each time, the run's median time, the ratios of sides run alternately pair
// by pair, the peak heap in use during a run over a small and a large file,
// and the ledger's memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/heap_count.h"
#include "bench/paired_ratios.h"
#include "predict/backtest.h"
#include "predict/ledger.h"

namespace {

constexpr int kLastRound = 999;

std::string Team(int i) {
  // Two-byte characters 0x82 0x60 + i (Ａ, Ｂ, ...) filled up with full-width spaces.
  std::string name = "\x82";
  name += static_cast<char>(0x60 + i);
  return name + "\x81\x40\x81\x40";
}

std::string RoundCardFile(int last_round) {
  namespace f = kanaboshi::round_card_format;
  std::string bytes;
  for (int n = 32; n <= last_round; ++n) {
    bytes += f::FormatHeaderLine(n);
    for (int k = 0; k < 13; ++k) {
      bytes += f::FormatMatchLine(Team((n + k) % 28), Team((n + 2 * k + 1) % 28),
                                  static_cast<char>('0' + (n * k) % 3));
    }
    for (int c = 1; c <= 3; ++c) bytes += f::FormatPrizeLine(c, 1000000 / c);
  }
  return bytes;
}

kanaboshi::RatingTable Ratings() {
  namespace f = kanaboshi::rating_format;
  kanaboshi::RatingTable table;
  for (int i = 0; i < 28; ++i) {
    table[i] = {kanaboshi::TeamName(Team(i)), f::PointsText(10 + 3 * i % 50), f::PointsText(i % 8)};
  }
  return table;
}

std::filesystem::path WriteFile(const std::string& name, const std::string& bytes) {
  const auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

const std::filesystem::path& LargeFile() {
  static const auto path = WriteFile("kanaboshi-bench-Toto.dat", RoundCardFile(kLastRound));
  return path;
}

// One raw read of the whole file in 64 KiB pieces: memory speed.
void RawRead() {
  static std::vector<char> buffer(64 * 1024);
  const int fd = ::open(LargeFile().c_str(), O_RDONLY);
  long long total = 0;
  ssize_t n;
  while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) {
    total += n;
    benchmark::DoNotOptimize(buffer.data());
  }
  ::close(fd);
  benchmark::DoNotOptimize(total);
}

// The file read line by line, 17 bytes at a time, through the C library's
// buffered stream: what any reader of a line file does at the least.
void LineRead() {
  char line[17];
  FILE* file = std::fopen(LargeFile().c_str(), "rb");
  long long lines = 0;
  while (std::fread(line, 1, sizeof line, file) == sizeof line) {
    benchmark::DoNotOptimize(line);
    ++lines;
  }
  std::fclose(file);
  benchmark::DoNotOptimize(lines);
}

void Run(const kanaboshi::RatingTable& ratings) {
  const auto outcome = kanaboshi::RunBacktest(ratings, LargeFile(), "3", 2);
  if (outcome.end != kanaboshi::RunEnd::kFileEnd) std::abort();
  benchmark::DoNotOptimize(outcome.totals.stake);
}

void RunWithLedger(const kanaboshi::RatingTable& ratings) {
  const kanaboshi::Ledger ledger = kanaboshi::RunLedger(ratings, LargeFile(), "3", 2);
  if (ledger.outcome.end != kanaboshi::RunEnd::kFileEnd) std::abort();
  benchmark::DoNotOptimize(ledger.rows.data());
}

void BM_RawRead(benchmark::State& state) {
  for (auto _ : state) RawRead();
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(LargeFile()));
}

void BM_LineRead(benchmark::State& state) {
  for (auto _ : state) LineRead();
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(LargeFile()));
}

void BM_Backtest(benchmark::State& state) {
  const kanaboshi::RatingTable ratings = Ratings();
  for (auto _ : state) Run(ratings);
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(LargeFile()));
}

void BM_BacktestWithLedger(benchmark::State& state) {
  const kanaboshi::RatingTable ratings = Ratings();
  for (auto _ : state) RunWithLedger(ratings);
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(LargeFile()));
}

BENCHMARK(BM_RawRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Backtest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BacktestWithLedger)->Unit(benchmark::kMicrosecond);

// The run's own time over the largest file, as a figure of its own: the
// median of many runs on the thread's CPU clock.
void PrintRunTime() {
  using kanaboshi::bench::Clock;
  using kanaboshi::bench::Quantile;
  using kanaboshi::bench::SecondsOf;
  constexpr int kRuns = 301;
  const kanaboshi::RatingTable ratings = Ratings();
  std::vector<double> micros;
  for (int i = 0; i < kRuns; ++i) {
    micros.push_back(1e6 * SecondsOf(Clock::kThreadCpu, [&] { Run(ratings); }));
  }
  std::printf(
      "backtest run over rounds 32-%d: median %.0f us over %d runs, quartiles %.0f-%.0f us, "
      "thread CPU time (goal: under 1000 us)\n",
      kLastRound, Quantile(micros, 0.5), kRuns, Quantile(micros, 0.25), Quantile(micros, 0.75));
}

// The run against each plain read and the ledger's run against the plain
// run, side by side pair by pair.
void PrintPairedRatios() {
  using kanaboshi::bench::Clock;
  using kanaboshi::bench::PairedRatios;
  using kanaboshi::bench::PrintRatio;
  constexpr int kPairs = 301;
  const kanaboshi::RatingTable ratings = Ratings();
  const auto run = [&] { Run(ratings); };
  PrintRatio("backtest run / plain line-by-line read",
             PairedRatios(Clock::kThreadCpu, kPairs, run, LineRead), "");
  PrintRatio("backtest run / raw 64 KiB reads",
             PairedRatios(Clock::kThreadCpu, kPairs, run, RawRead), "");
  PrintRatio("ledger run / plain run",
             PairedRatios(
                 Clock::kThreadCpu, kPairs, [&] { RunWithLedger(ratings); }, run),
             "at most 1.2");
}

long long PeakHeapOfRun(int last_round) {
  const auto path = WriteFile("kanaboshi-bench-peak.dat", RoundCardFile(last_round));
  const kanaboshi::RatingTable ratings = Ratings();
  const long long before = kanaboshi::bench::StartHeapPeak();
  kanaboshi::RunBacktest(ratings, path, "3", 2);
  return kanaboshi::bench::PeakHeapBytes() - before;
}

// The heap that a run with its ledger holds at its peak, and what the ledger
// it returns holds: its rows and nothing more.
void PrintLedgerMemory() {
  const kanaboshi::RatingTable ratings = Ratings();
  const long long before = kanaboshi::bench::StartHeapPeak();
  const kanaboshi::Ledger ledger = kanaboshi::RunLedger(ratings, LargeFile(), "3", 2);
  const long long peak = kanaboshi::bench::PeakHeapBytes() - before;
  const long long kept = kanaboshi::bench::LiveHeapBytes() - before;
  const size_t row_bytes = sizeof(kanaboshi::LedgerRow);
  std::printf(
      "ledger over rounds 32-%d: %zu rows of %zu bytes = %zu bytes; heap kept %lld bytes, "
      "peak during the run %lld bytes\n",
      kLastRound, ledger.rows.size(), row_bytes, ledger.rows.size() * row_bytes, kept, peak);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\nround card file: rounds 32-%d, %ju bytes\n", kLastRound,
              static_cast<uintmax_t>(std::filesystem::file_size(LargeFile())));
  PrintRunTime();
  PrintPairedRatios();
  std::printf("peak heap during a run: %lld bytes over rounds 32-99, %lld bytes over 32-%d\n",
              PeakHeapOfRun(99), PeakHeapOfRun(kLastRound), kLastRound);
  PrintLedgerMemory();
  std::filesystem::remove(LargeFile());
  return 0;
}
