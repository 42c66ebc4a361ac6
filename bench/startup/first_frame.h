// Start-up probe: reports when a window's first frame has been drawn.
#ifndef KANABOSHI_BENCH_STARTUP_FIRST_FRAME_H_
#define KANABOSHI_BENCH_STARTUP_FIRST_FRAME_H_

#include <functional>

class QWidget;

namespace kanaboshi {

// CLOCK_MONOTONIC in nanoseconds.
long long MonotonicNs();

// Runs `then` once `window` has painted for the first time and that paint
// pass has been flushed.
void OnFirstFrame(QWidget* window, std::function<void()> then);

// Once `window` has painted for the first time and that paint pass has been
// flushed, prints CLOCK_MONOTONIC in nanoseconds on a line of its own and
// ends the event loop.
void ExitAfterFirstFrame(QWidget* window);

}  // namespace kanaboshi

#endif  // KANABOSHI_BENCH_STARTUP_FIRST_FRAME_H_
