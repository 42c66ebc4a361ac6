// The yardstick: a bare Qt Widgets window with one label, ended at its first
// shown frame.
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "bench/startup/first_frame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("Kanaboshi"));
  kanaboshi::ExitAfterFirstFrame(&label);
  QTimer::singleShot(0, &label, &QWidget::show);
  return app.exec();
}
