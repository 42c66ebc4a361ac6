// Time from process start to the first shown frame: the program, on the data
// of DATA_DIR, against a bare Qt window with one label; then the time the
// report dialog takes to open against the window's own first frame, and the
// time each dialog of the analysis menu, and プールの情報 and リーグ戦の結果 of
// the data menu, take to open against the report's
// (a first frame after the command, as the probe reports it). The two
// of each pair are launched in one run, each pair in the other order than the
// last, so both meet the same machine load and neither always runs second.
// The figure is the median of the per-pair ratios, with its quartiles as the
// spread.
//
//   startup_benchmark [benchmark flags] [DATA_DIR]
//
// DATA_DIR holds Kanaboshi.dat and Toto.dat, and Pools.csv, League.csv and
// Aliases.csv where it has them (default: the sample data); the program runs
// on a copy. With KANABOSHI_BASELINE_PROBE naming the
// kanaboshi_first_frame of another build, the first frame is compared with
// that build's instead of the bare window's: a change's cost, measured. Both run on the offscreen
// platform unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "bench/paired_ratios.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTimeoutMs = 20000;

fs::path g_work_dir;

// Medians of one run, kept for the closing line.
struct Figures {
  double program_ms = 0;
  double bare_ms = 0;
  double ratio = 0;
  double ratio_low = 0;   // first quartile
  double ratio_high = 0;  // third quartile
};
Figures g_figures;

long long NowNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The report probe's arguments: a menu command and the dialog it opens; both
// null for the report itself.
struct DialogToOpen {
  const char* command = nullptr;
  const char* dialog = nullptr;
};

[[noreturn]] void RunChild(const char* program, const DialogToOpen& open, int out_fd) {
  if (chdir(g_work_dir.c_str()) != 0 || dup2(out_fd, STDOUT_FILENO) < 0) _exit(127);
  execl(program, program, open.command, open.dialog, static_cast<char*>(nullptr));
  _exit(127);
}

// Reads the child's line with the monotonic time of its first frame.
std::optional<long long> ReadReport(int fd) {
  std::string line;
  char buffer[64];
  pollfd waiting{fd, POLLIN, 0};
  while (poll(&waiting, 1, kTimeoutMs) > 0) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<size_t>(n));
    if (line.find('\n') != std::string::npos) return std::atoll(line.c_str());
  }
  return std::nullopt;
}

// Launches `program` and reads the number it reports; `start` gets the
// monotonic time just before the launch. Nothing when it reported none in
// time.
std::optional<long long> RunProbe(const char* program, long long* start,
                                  const DialogToOpen& open = {}) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  *start = NowNs();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    RunChild(program, open, fds[1]);
  }
  close(fds[1]);
  const std::optional<long long> report = pid > 0 ? ReadReport(fds[0]) : std::nullopt;
  close(fds[0]);
  if (pid > 0) {
    if (!report) kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  return report;
}

// What the program's first frame is compared with.
const char* BaselineProbe() {
  const char* other_build = std::getenv("KANABOSHI_BASELINE_PROBE");
  return other_build ? other_build : KANABOSHI_BARE_WINDOW_PROBE;
}

// Milliseconds from just before the launch to the reported first frame.
std::optional<double> MillisecondsToFirstFrame(const char* program) {
  long long start = 0;
  const std::optional<long long> frame = RunProbe(program, &start);
  if (!frame) return std::nullopt;
  return static_cast<double>(*frame - start) / 1e6;
}

// Milliseconds from a dialog's command (the report's by default) to its
// first frame.
std::optional<double> MillisecondsToReport(const DialogToOpen& open = {}) {
  long long start = 0;
  const std::optional<long long> opening = RunProbe(KANABOSHI_REPORT_PROBE, &start, open);
  if (!opening) return std::nullopt;
  return static_cast<double>(*opening) / 1e6;
}

void BM_FirstFrame(benchmark::State& state) {
  std::vector<double> program_ms, bare_ms, ratios;
  for (auto _ : state) {
    std::optional<double> bare, program;
    if (ratios.size() % 2 == 0) {
      bare = MillisecondsToFirstFrame(BaselineProbe());
      program = MillisecondsToFirstFrame(KANABOSHI_PROGRAM_PROBE);
    } else {
      program = MillisecondsToFirstFrame(KANABOSHI_PROGRAM_PROBE);
      bare = MillisecondsToFirstFrame(BaselineProbe());
    }
    if (!bare || !program) {
      state.SkipWithError("a program showed no frame in time");
      return;
    }
    bare_ms.push_back(*bare);
    program_ms.push_back(*program);
    ratios.push_back(*program / *bare);
    state.SetIterationTime(*program / 1e3);
  }
  g_figures = {kanaboshi::bench::Quantile(program_ms, 0.5),
               kanaboshi::bench::Quantile(bare_ms, 0.5), kanaboshi::bench::Quantile(ratios, 0.5),
               kanaboshi::bench::Quantile(ratios, 0.25), kanaboshi::bench::Quantile(ratios, 0.75)};
  state.counters["kanaboshi_ms"] = g_figures.program_ms;
  state.counters["bare_window_ms"] = g_figures.bare_ms;
  state.counters["ratio"] = g_figures.ratio;
}
BENCHMARK(BM_FirstFrame)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

double g_report_ms = 0;
double g_window_ms = 0;
double g_report_ratio = 0;

// The report's opening against the window's own first frame on the same
// data, launched in turn, compared pair by pair.
void BM_ReportDialog(benchmark::State& state) {
  std::vector<double> report_ms, window_ms, ratios;
  for (auto _ : state) {
    std::optional<double> window, report;
    if (ratios.size() % 2 == 0) {
      window = MillisecondsToFirstFrame(KANABOSHI_PROGRAM_PROBE);
      report = MillisecondsToReport();
    } else {
      report = MillisecondsToReport();
      window = MillisecondsToFirstFrame(KANABOSHI_PROGRAM_PROBE);
    }
    if (!window || !report) {
      state.SkipWithError("a program showed no frame in time");
      return;
    }
    window_ms.push_back(*window);
    report_ms.push_back(*report);
    ratios.push_back(*report / *window);
    state.SetIterationTime(*report / 1e3);
  }
  g_report_ms = kanaboshi::bench::Quantile(report_ms, 0.5);
  g_window_ms = kanaboshi::bench::Quantile(window_ms, 0.5);
  g_report_ratio = kanaboshi::bench::Quantile(ratios, 0.5);
  state.counters["report_ms"] = g_report_ms;
  state.counters["window_ms"] = g_window_ms;
  state.counters["ratio"] = g_report_ratio;
}
BENCHMARK(BM_ReportDialog)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// The analysis menu's dialogs and the data menu's newer ones, by their
// command's and their own name.
constexpr DialogToOpen kAnalysisDialogs[] = {{"ForecastDialog", "ForecastDialog"},
                                             {"TicketDialog", "TicketDialog"},
                                             {"EvaluationDialog", "EvaluationDialog"},
                                             {"StrategyDialog", "StrategyDialog"},
                                             {"ValueDialog", "ValueDialog"},
                                             {"PoolsInfo", "PoolsDialog"},
                                             {"LeagueResults", "LeagueResultsDialog"}};
double g_analysis_ratio[std::size(kAnalysisDialogs)] = {};

// A dialog's opening against the report's, pair by pair.
void BM_AnalysisDialog(benchmark::State& state) {
  const size_t which = static_cast<size_t>(state.range(0));
  const DialogToOpen& open = kAnalysisDialogs[which];
  state.SetLabel(open.dialog);
  std::vector<double> ratios;
  for (auto _ : state) {
    std::optional<double> report, dialog;
    if (ratios.size() % 2 == 0) {
      report = MillisecondsToReport();
      dialog = MillisecondsToReport(open);
    } else {
      dialog = MillisecondsToReport(open);
      report = MillisecondsToReport();
    }
    if (!report || !dialog) {
      state.SkipWithError("a dialog showed no frame in time");
      return;
    }
    ratios.push_back(*dialog / *report);
    state.SetIterationTime(*dialog / 1e3);
  }
  g_analysis_ratio[which] = kanaboshi::bench::Quantile(ratios, 0.5);
  state.counters["ratio"] = g_analysis_ratio[which];
}
BENCHMARK(BM_AnalysisDialog)
    ->DenseRange(0, std::size(kAnalysisDialogs) - 1)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

bool CopyData(const fs::path& from) {
  g_work_dir = fs::temp_directory_path() / ("kanaboshi-startup-" + std::to_string(getpid()));
  std::error_code error;
  fs::create_directories(g_work_dir, error);
  // The CSV files where DATA_DIR has them: Pools.csv gives 期待値 its figures.
  for (const char* name : {"Kanaboshi.dat", "Toto.dat", "Pools.csv", "League.csv", "Aliases.csv"}) {
    const bool needed = fs::path(name).extension() == ".dat";
    if (!needed && !fs::exists(from / name)) continue;
    fs::copy_file(from / name, g_work_dir / name, fs::copy_options::overwrite_existing, error);
    if (error) {
      std::fprintf(stderr, "cannot copy %s: %s\n", (from / name).c_str(), error.message().c_str());
      return false;
    }
    fs::permissions(g_work_dir / name, fs::perms::owner_write, fs::perm_options::add);
  }
  // The files beside the round cards, which the pools and league dialogs
  // read, when DATA_DIR has them.
  for (const char* name : {"Pools.csv", "League.csv", "Aliases.csv"}) {
    if (fs::exists(from / name, error))
      fs::copy_file(from / name, g_work_dir / name, fs::copy_options::overwrite_existing, error);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const fs::path data_dir = argc > 1 ? fs::path(argv[1]) : fs::path(KANABOSHI_SAMPLE_DIR);
  if (!CopyData(data_dir)) return 1;
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(g_work_dir);
  if (g_figures.ratio > 0) {
    std::printf(
        "first frame (medians): kanaboshi %.1f ms, %s %.1f ms; ratio of pairs %.2f, "
        "quartiles %.2f-%.2f (goal 1.40)\n",
        g_figures.program_ms, BaselineProbe(), g_figures.bare_ms, g_figures.ratio,
        g_figures.ratio_low, g_figures.ratio_high);
  }
  if (g_window_ms > 0) {
    std::printf(
        "report dialog (medians): opens in %.1f ms, the window's first frame %.1f ms, "
        "ratio of pairs %.2f (goal 1.50)\n",
        g_report_ms, g_window_ms, g_report_ratio);
  }
  for (size_t k = 0; k < std::size(kAnalysisDialogs); ++k) {
    if (g_analysis_ratio[k] == 0) continue;
    std::printf("%s opens in %.2f times the report's time (median of pairs; goal 1.50)\n",
                kAnalysisDialogs[k].dialog, g_analysis_ratio[k]);
  }
  return 0;
}
