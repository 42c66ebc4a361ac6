// Ratios of two timings that hold on a busy machine: the two sides run
// alternately, pair by pair, each going first in turn, so that a change in
// the machine's load falls on both alike; the median of the per-pair ratios
// is the figure, its quartiles and range the spread.
#ifndef KANABOSHI_BENCH_PAIRED_RATIOS_H_
#define KANABOSHI_BENCH_PAIRED_RATIOS_H_

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace kanaboshi::bench {

// Thread CPU time counts what the side itself computes, in user and kernel
// mode, whatever else the machine does; wall time is for sides that wait on
// other processes.
enum class Clock { kThreadCpu, kWall };

inline double Now(Clock clock) {
  timespec now;
  clock_gettime(clock == Clock::kThreadCpu ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

inline double SecondsOf(Clock clock, const std::function<void()>& work) {
  const double start = Now(clock);
  work();
  return Now(clock) - start;
}

// `pairs` ratios of the time of `measured` over the time of `reference`.
inline std::vector<double> PairedRatios(Clock clock, int pairs,
                                        const std::function<void()>& measured,
                                        const std::function<void()>& reference) {
  std::vector<double> ratios;
  for (int i = 0; i < pairs; ++i) {
    double measured_seconds, reference_seconds;
    if (i % 2 == 0) {
      measured_seconds = SecondsOf(clock, measured);
      reference_seconds = SecondsOf(clock, reference);
    } else {
      reference_seconds = SecondsOf(clock, reference);
      measured_seconds = SecondsOf(clock, measured);
    }
    ratios.push_back(measured_seconds / reference_seconds);
  }
  return ratios;
}

// The value `fraction` of the way through `values` in order, by nearest rank.
inline double Quantile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5)];
}

// "label: median M over N pairs, quartiles A-B, range C-D (goal)".
inline void PrintRatio(const std::string& label, std::vector<double> ratios,
                       const std::string& goal) {
  if (ratios.empty()) return;
  std::printf("%s: median %.3f over %zu pairs, quartiles %.3f-%.3f, range %.3f-%.3f%s\n",
              label.c_str(), Quantile(ratios, 0.5), ratios.size(), Quantile(ratios, 0.25),
              Quantile(ratios, 0.75), Quantile(ratios, 0), Quantile(ratios, 1),
              goal.empty() ? "" : (" (goal: " + goal + ")").c_str());
}

}  // namespace kanaboshi::bench

#endif  // KANABOSHI_BENCH_PAIRED_RATIOS_H_
