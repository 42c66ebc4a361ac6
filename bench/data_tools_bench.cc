// check, export and import over the largest data files the layouts allow
// (rounds 32 to 999, 28 ratings), each against a plain read of the same
// bytes in the same process. The two run in turns, and the figure is the
// median of the per-pair ratios, so that a change in the machine's load
// strikes both alike. Prints the peak heap of each tool over a small and the
// large files as well.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/heap_count.h"
#include "data/csv_export.h"
#include "data/csv_import.h"
#include "data/data_check.h"
#include "data/rating_format.h"
#include "data/round_card_format.h"

namespace {

namespace rf = kanaboshi::rating_format;
namespace cf = kanaboshi::round_card_format;
using Clock = std::chrono::steady_clock;

constexpr int kLastRound = 999;
constexpr int kSmallLastRound = 499;

std::string Team(int i) {
  // Ａ to Ｚ (82 60 to 82 79), then ａ and ｂ (82 81, 82 82), filled up with
  // full-width spaces.
  std::string name = "\x82";
  name += static_cast<char>(i < 26 ? 0x60 + i : 0x81 + i - 26);
  return name + "\x81\x40\x81\x40";
}

std::string RatingsFile() {
  std::string bytes;
  for (int i = 0; i < 28; ++i) {
    bytes += rf::FormatRatingLine(Team(i), rf::PointsText(10 + 3 * i % 50), rf::PointsText(i % 8));
  }
  return bytes;
}

// Every round decided, 13 different teams at home and away.
std::string RoundCardFile(int last_round) {
  std::string bytes;
  for (int n = cf::kFirstRound; n <= last_round; ++n) {
    bytes += cf::FormatHeaderLine(n);
    for (int k = 0; k < 13; ++k) {
      bytes += cf::FormatMatchLine(Team((n + 2 * k) % 26), Team((n + 2 * k + 1) % 26),
                                   "102"[(n * k) % 3]);
    }
    for (int c = 1; c <= 3; ++c) bytes += cf::FormatPrizeLine(c, 1000000 / c);
  }
  return bytes;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder with the data files up to `last_round`, their CSV export in
// csv/, and an empty folder to import into.
struct Folders {
  explicit Folders(int last_round) {
    std::string templ =
        (std::filesystem::temp_directory_path() / "kanaboshi-bench-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) std::abort();
    root = templ;
    data = root / "data";
    csv = root / "csv";
    imported = root / "imported";
    for (const auto& dir : {data, csv, imported}) std::filesystem::create_directory(dir);
    WriteFile(data / rf::kFileName, RatingsFile());
    WriteFile(data / cf::kFileName, RoundCardFile(last_round));
    if (!kanaboshi::ExportCsv(data, csv).empty()) std::abort();
  }
  ~Folders() { std::filesystem::remove_all(root); }
  std::filesystem::path root, data, csv, imported;
};

const Folders& Large() {
  static const Folders folders(kLastRound);
  return folders;
}

// Reads the files whole through 64 KiB reads: the least any tool does.
void RawRead(const std::vector<std::filesystem::path>& files) {
  std::vector<char> buffer(64 * 1024);
  for (const auto& file : files) {
    FILE* in = std::fopen(file.c_str(), "rb");
    size_t total = 0;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) total += n;
    std::fclose(in);
    benchmark::DoNotOptimize(total);
  }
}

// Reads the files line by line through the C library's buffered stream, 17
// bytes at a time: what any reader of a line file does at the least.
void LineRead(const std::vector<std::filesystem::path>& files) {
  char line[17];
  for (const auto& file : files) {
    FILE* in = std::fopen(file.c_str(), "rb");
    size_t lines = 0;
    while (std::fread(line, 1, sizeof line, in) == sizeof line) {
      benchmark::DoNotOptimize(line);
      ++lines;
    }
    std::fclose(in);
    benchmark::DoNotOptimize(lines);
  }
}

double Seconds(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Times `tool` and the two plain reads of `files` in turns; reports the
// tool's own time and the median ratios.
void RunAgainstPlainRead(benchmark::State& state, const std::vector<std::filesystem::path>& files,
                         const std::function<void()>& tool) {
  std::vector<double> line_ratios, raw_ratios;
  for (auto _ : state) {
    const double line = Seconds([&] { LineRead(files); });
    const double raw = Seconds([&] { RawRead(files); });
    const double own = Seconds(tool);
    state.SetIterationTime(own);
    line_ratios.push_back(own / line);
    raw_ratios.push_back(own / raw);
  }
  state.counters["x_line_read"] = Median(line_ratios);
  state.counters["x_raw_read"] = Median(raw_ratios);
}

std::vector<std::filesystem::path> DataFiles() {
  return {Large().data / rf::kFileName, Large().data / cf::kFileName};
}

std::vector<std::filesystem::path> CsvFiles() {
  return {Large().csv / "ratings.csv", Large().csv / "rounds.csv", Large().csv / "prizes.csv"};
}

void BM_Check(benchmark::State& state) {
  RunAgainstPlainRead(state, DataFiles(), [] {
    if (!kanaboshi::CheckDataFiles(Large().data).empty()) std::abort();
  });
}

void BM_Export(benchmark::State& state) {
  const std::filesystem::path out = Large().root / "export";
  std::filesystem::create_directories(out);
  RunAgainstPlainRead(state, DataFiles(), [&] {
    if (!kanaboshi::ExportCsv(Large().data, out).empty()) std::abort();
  });
}

void BM_Import(benchmark::State& state) {
  RunAgainstPlainRead(state, CsvFiles(),
                      [] { kanaboshi::ImportCsv(Large().csv, Large().imported); });
}

BENCHMARK(BM_Check)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->UseManualTime()->Unit(benchmark::kMillisecond);

// The most heap in use at once while `tool` runs over `folders`.
long long PeakHeap(const Folders& folders, const std::function<void(const Folders&)>& tool) {
  const long long before = kanaboshi::bench::StartHeapPeak();
  tool(folders);
  return kanaboshi::bench::PeakHeapBytes() - before;
}

void PrintPeakHeaps() {
  const Folders small(kSmallLastRound);
  const std::pair<const char*, std::function<void(const Folders&)>> tools[] = {
      {"check", [](const Folders& f) { kanaboshi::CheckDataFiles(f.data); }},
      {"export", [](const Folders& f) { kanaboshi::ExportCsv(f.data, f.root / "export"); }},
      {"import", [](const Folders& f) { kanaboshi::ImportCsv(f.csv, f.imported); }},
  };
  std::printf("\npeak heap (bytes)  rounds 32-%d  rounds 32-%d\n", kSmallLastRound, kLastRound);
  for (const auto& [name, tool] : tools) {
    std::filesystem::create_directories(small.root / "export");
    std::filesystem::create_directories(Large().root / "export");
    std::printf("%-18s %14lld %14lld\n", name, PeakHeap(small, tool), PeakHeap(Large(), tool));
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\ndata files: rounds 32-%d and 28 ratings, %ju bytes; their CSV files %ju bytes\n",
              kLastRound,
              static_cast<uintmax_t>(std::filesystem::file_size(DataFiles()[0]) +
                                     std::filesystem::file_size(DataFiles()[1])),
              static_cast<uintmax_t>(std::filesystem::file_size(CsvFiles()[0]) +
                                     std::filesystem::file_size(CsvFiles()[1]) +
                                     std::filesystem::file_size(CsvFiles()[2])));
  std::printf(
      "x_line_read, x_raw_read: the tool's time over a plain read of the files it reads, line "
      "by line through stdio or in 64 KiB reads; medians of the ratios of turns (goal: at most "
      "3). export and import flush every file they write to the disk: run with TMPDIR=/dev/shm "
      "to see their own work without the disk's flushes.\n");
  PrintPeakHeaps();
  return 0;
}
