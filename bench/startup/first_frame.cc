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
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // The paint pass of every child and its flush end before the loop
      // takes the next event.
      QTimer::singleShot(0, this, &FirstFrameFilter::Report);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Report() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    QCoreApplication::exit(0);
  }

  bool seen_ = false;
};

}  // namespace

void ExitAfterFirstFrame(QWidget* window) {
  window->installEventFilter(new FirstFrameFilter(window));
}

}  // namespace kanaboshi
