// The backtest run over the largest round card file the format allows
// (rounds 32 to 999, every round decided), against plain sequential reads of
// the same file in the same process: line by line through stdio, and in raw
// 64 KiB reads. Prints all three, the ratios, and the peak heap in use during
// a run over a small and a large file. Then the run with its ledger against
// the plain run, alternated pair by pair, and the ledger's memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <string>

#include "predict/backtest.h"
#include "predict/ledger.h"

namespace {

// Heap accounting for the memory figure: live bytes and their peak.
std::atomic<long long> live_bytes{0};
std::atomic<long long> peak_bytes{0};

void CountAllocation(void* p) {
  const long long now = live_bytes += static_cast<long long>(malloc_usable_size(p));
  long long peak = peak_bytes.load();
  while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
  }
}

}  // namespace

void* operator new(size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  CountAllocation(p);
  return p;
}
// GCC sees free() meet a pointer from operator new; this operator new is malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  live_bytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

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
    table[i] = {Team(i), f::PointsText(10 + 3 * i % 50), f::PointsText(i % 8)};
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

void BM_PlainRead(benchmark::State& state) {
  std::vector<char> buffer(64 * 1024);
  for (auto _ : state) {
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
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(LargeFile()));
}

// The file read line by line, 17 bytes at a time, through the C library's
// buffered stream: what any reader of a line file does at the least.
void BM_PlainLineRead(benchmark::State& state) {
  char line[17];
  for (auto _ : state) {
    FILE* file = std::fopen(LargeFile().c_str(), "rb");
    long long lines = 0;
    while (std::fread(line, 1, sizeof line, file) == sizeof line) {
      benchmark::DoNotOptimize(line);
      ++lines;
    }
    std::fclose(file);
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(LargeFile()));
}

void BM_Backtest(benchmark::State& state) {
  const kanaboshi::RatingTable ratings = Ratings();
  for (auto _ : state) {
    const auto outcome = kanaboshi::RunBacktest(ratings, LargeFile(), "3", 2);
    if (outcome.end != kanaboshi::RunEnd::kFileEnd)
      state.SkipWithError("run did not reach the end");
    benchmark::DoNotOptimize(outcome.totals.stake);
  }
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(LargeFile()));
}

double ThreadCpuSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Processor seconds that one call of `run` takes: the machine's other work
// stretches wall time, not the time this thread computes.
template <typename Run>
double Seconds(Run run) {
  const double start = ThreadCpuSeconds();
  run();
  return ThreadCpuSeconds() - start;
}

// Ledger run time over plain run time, one ratio per pair.
std::vector<double>& LedgerRatios() {
  static std::vector<double> ratios;
  return ratios;
}

// Each repetition times a plain run and a run with the ledger, the two taking
// turns at going first, so that drift of the machine falls on both alike.
void BM_LedgerVersusPlainRun(benchmark::State& state) {
  const kanaboshi::RatingTable ratings = Ratings();
  auto plain = [&] {
    benchmark::DoNotOptimize(kanaboshi::RunBacktest(ratings, LargeFile(), "3", 2).totals.stake);
  };
  auto ledger = [&] {
    const kanaboshi::Ledger ledger = kanaboshi::RunLedger(ratings, LargeFile(), "3", 2);
    if (ledger.outcome.end != kanaboshi::RunEnd::kFileEnd) std::abort();
    benchmark::DoNotOptimize(ledger.rows.data());
  };
  bool plain_first = true;
  for (auto _ : state) {
    double plain_seconds, ledger_seconds;
    if (plain_first) {
      plain_seconds = Seconds(plain);
      ledger_seconds = Seconds(ledger);
    } else {
      ledger_seconds = Seconds(ledger);
      plain_seconds = Seconds(plain);
    }
    plain_first = !plain_first;
    LedgerRatios().push_back(ledger_seconds / plain_seconds);
  }
}

// The value `fraction` of the way through `sorted`, by nearest rank.
double Quantile(const std::vector<double>& sorted, double fraction) {
  return sorted[static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5)];
}

void PrintLedgerRatio() {
  std::vector<double> ratios = LedgerRatios();
  if (ratios.empty()) return;
  std::sort(ratios.begin(), ratios.end());
  std::printf(
      "ledger run / plain run: median %.3f over %zu pairs, quartiles %.3f-%.3f, range %.3f-%.3f "
      "(goal: at most 1.2)\n",
      Quantile(ratios, 0.5), ratios.size(), Quantile(ratios, 0.25), Quantile(ratios, 0.75),
      ratios.front(), ratios.back());
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLineRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Backtest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LedgerVersusPlainRun)->Unit(benchmark::kMicrosecond)->Iterations(301);

// Remembers each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  double Time(const std::string& name) const { return times_.at(name); }

 private:
  std::map<std::string, double> times_;
};

long long PeakHeapOfRun(int last_round) {
  const auto path = WriteFile("kanaboshi-bench-peak.dat", RoundCardFile(last_round));
  const kanaboshi::RatingTable ratings = Ratings();
  const long long before = live_bytes;
  peak_bytes = before;
  kanaboshi::RunBacktest(ratings, path, "3", 2);
  return peak_bytes - before;
}

// The heap that a run with its ledger holds at its peak, and what the ledger
// it returns holds: its rows and nothing more.
void PrintLedgerMemory() {
  const kanaboshi::RatingTable ratings = Ratings();
  const long long before = live_bytes;
  peak_bytes = before;
  const kanaboshi::Ledger ledger = kanaboshi::RunLedger(ratings, LargeFile(), "3", 2);
  const long long peak = peak_bytes - before;
  const long long kept = live_bytes - before;
  const size_t row_bytes = sizeof(kanaboshi::LedgerRow);
  std::printf(
      "ledger over rounds 32-%d: %zu rows of %zu bytes = %zu bytes; heap kept %lld bytes, "
      "peak during the run %lld bytes\n",
      kLastRound, ledger.rows.size(), row_bytes, ledger.rows.size() * row_bytes, kept, peak);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nround card file: rounds 32-%d, %ju bytes\n", kLastRound,
              static_cast<uintmax_t>(std::filesystem::file_size(LargeFile())));
  const double run = reporter.Time("BM_Backtest");
  std::printf("backtest run / plain line-by-line read: %.2f (goal: at most 1.5)\n",
              run / reporter.Time("BM_PlainLineRead"));
  std::printf("backtest run / raw 64 KiB reads: %.2f\n", run / reporter.Time("BM_PlainRead"));
  std::printf("peak heap during a run: %lld bytes over rounds 32-99, %lld bytes over 32-%d\n",
              PeakHeapOfRun(99), PeakHeapOfRun(kLastRound), kLastRound);
  PrintLedgerRatio();
  PrintLedgerMemory();
  std::filesystem::remove(LargeFile());
  return 0;
}
