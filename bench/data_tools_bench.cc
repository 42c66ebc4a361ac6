// check, export and import over the largest data files the layouts allow
// (rounds 32 to 999, 28 ratings), each against a plain read of the same
// bytes in the same process. The two sides run alternately pair by pair, and
// the figure is the median of the per-pair ratios (bench/paired_ratios.h).
// The files lie in memory (/dev/shm) for the main figures, so that they show
// the tools' own work, and on the disk for the figures with its flushes.
// Prints the peak heap of each tool over a small and the large files as well.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/heap_count.h"
#include "bench/paired_ratios.h"
#include "data/check/folder_check.h"
#include "data/csv/csv_export.h"
#include "data/csv/csv_import.h"
#include "data/format/rating_format.h"
#include "data/format/round_card_format.h"

namespace {

namespace rf = kanaboshi::rating_format;
namespace cf = kanaboshi::round_card_format;
using kanaboshi::bench::Clock;
using kanaboshi::bench::PairedRatios;
using kanaboshi::bench::PrintRatio;

constexpr int kLastRound = 999;
constexpr int kSmallLastRound = 499;
constexpr char kMemoryFolder[] = "/dev/shm";
constexpr char kDiskFolder[] = "/var/tmp";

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

// A folder under `parent` with the data files up to `last_round`, their CSV
// export in csv/, and empty folders to export and import into.
struct Folders {
  Folders(const std::filesystem::path& parent, int last_round) {
    std::string templ = (parent / "kanaboshi-bench-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) std::abort();
    root = templ;
    data = root / "data";
    csv = root / "csv";
    exported = root / "exported";
    imported = root / "imported";
    for (const auto& dir : {data, csv, exported, imported}) std::filesystem::create_directory(dir);
    WriteFile(data / rf::kFileName, RatingsFile());
    WriteFile(data / cf::kFileName, RoundCardFile(last_round));
    if (!kanaboshi::ExportCsv(data, csv).empty()) std::abort();
  }
  ~Folders() { std::filesystem::remove_all(root); }
  std::filesystem::path root, data, csv, exported, imported;
};

const Folders& InMemory() {
  static const Folders folders(kMemoryFolder, kLastRound);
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

std::vector<std::filesystem::path> DataFiles(const Folders& folders) {
  return {folders.data / rf::kFileName, folders.data / cf::kFileName};
}

std::vector<std::filesystem::path> CsvFiles(const Folders& folders) {
  return {folders.csv / "ratings.csv", folders.csv / "rounds.csv", folders.csv / "prizes.csv"};
}

void Check(const Folders& folders) {
  if (!kanaboshi::CheckDataFiles(folders.data).empty()) std::abort();
}

void Export(const Folders& folders) {
  if (!kanaboshi::ExportCsv(folders.data, folders.exported).empty()) std::abort();
}

void Import(const Folders& folders) { kanaboshi::ImportCsv(folders.csv, folders.imported); }

// Each tool's own time, for reference beside the ratios below.
void BM_Check(benchmark::State& state) {
  for (auto _ : state) Check(InMemory());
}
void BM_Export(benchmark::State& state) {
  for (auto _ : state) Export(InMemory());
}
void BM_Import(benchmark::State& state) {
  for (auto _ : state) Import(InMemory());
}
void BM_LineRead(benchmark::State& state) {
  for (auto _ : state) LineRead(DataFiles(InMemory()));
}

BENCHMARK(BM_Check)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Export)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Import)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineRead)->Unit(benchmark::kMicrosecond);

struct Tool {
  const char* name;
  void (*run)(const Folders&);
  std::vector<std::filesystem::path> (*reads)(const Folders&);
};

constexpr Tool kTools[] = {
    {"check", Check, DataFiles},
    {"export", Export, DataFiles},
    {"import", Import, CsvFiles},
};

// Each tool against the plain reads of the files it reads, side by side pair
// by pair. In memory the thread's CPU time counts the tool's own work, its
// system calls included; on disk the wall time counts the flushes as well.
void PrintPairedRatios(const Folders& folders, Clock clock, int pairs, const char* where) {
  for (const Tool& tool : kTools) {
    const auto run = [&] { tool.run(folders); };
    const auto files = tool.reads(folders);
    PrintRatio(std::string(tool.name) + " / line-by-line read, " + where,
               PairedRatios(clock, pairs, run, [&] { LineRead(files); }), "at most 3");
    PrintRatio(std::string(tool.name) + " / raw 64 KiB reads, " + where,
               PairedRatios(clock, pairs, run, [&] { RawRead(files); }), "");
  }
}

// The most heap in use at once while `tool` runs over `folders`.
long long PeakHeap(const Folders& folders, void (*tool)(const Folders&)) {
  const long long before = kanaboshi::bench::StartHeapPeak();
  tool(folders);
  return kanaboshi::bench::PeakHeapBytes() - before;
}

void PrintPeakHeaps() {
  const Folders small(kMemoryFolder, kSmallLastRound);
  std::printf("\npeak heap (bytes)  rounds 32-%d  rounds 32-%d\n", kSmallLastRound, kLastRound);
  for (const Tool& tool : kTools) {
    std::printf("%-18s %14lld %14lld\n", tool.name, PeakHeap(small, tool.run),
                PeakHeap(InMemory(), tool.run));
  }
}

uintmax_t TotalSize(const std::vector<std::filesystem::path>& files) {
  uintmax_t total = 0;
  for (const auto& file : files) total += std::filesystem::file_size(file);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\ndata files: rounds 32-%d and 28 ratings, %ju bytes; their CSV files %ju bytes\n",
              kLastRound, TotalSize(DataFiles(InMemory())), TotalSize(CsvFiles(InMemory())));
  std::printf(
      "\neach tool's time over a plain read of the files it reads, line by line through stdio "
      "(17 bytes a read) or in 64 KiB reads:\n");
  PrintPairedRatios(InMemory(), Clock::kThreadCpu, 301, "in memory (/dev/shm), thread CPU time");
  {
    const Folders on_disk(kDiskFolder, kLastRound);
    PrintPairedRatios(on_disk, Clock::kWall, 31, "on disk (/var/tmp) with its flushes, wall time");
  }
  PrintPeakHeaps();
  return 0;
}
