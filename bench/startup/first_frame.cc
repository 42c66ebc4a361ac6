/*
 * An event filter waits for the window's first paint event and queues the callback behind it;
 * ExitAfterFirstFrame's callback prints the time and quits the event loop.
 */
#include "bench/startup/first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace kanaboshi {
namespace {

class FirstFrameFilter : public QObject {
 public:
  FirstFrameFilter(QObject* parent, std::function<void()> then)
      : QObject(parent), then_(std::move(then)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // The paint pass of every child and its flush end before the loop
      // takes the next event.
      QTimer::singleShot(0, this, then_);
    }
    // The base class returns false, so the event still reaches the window and it paints.
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> then_;
  bool seen_ = false;
};

}  // namespace

long long MonotonicNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void OnFirstFrame(QWidget* window, std::function<void()> then) {
  // The window owns the filter as its parent, so destroying it also drops a callback still
  // pending.
  window->installEventFilter(new FirstFrameFilter(window, std::move(then)));
}

void ExitAfterFirstFrame(QWidget* window) {
  OnFirstFrame(window, [] {
    std::printf("%lld\n", MonotonicNs());
    // Stdout into a pipe is block-buffered; flushing hands the line over before teardown.
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
}

}  // namespace kanaboshi
