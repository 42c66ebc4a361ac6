#include "app/start_up.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <QWidget>

#include "app/error_box.h"

namespace kanaboshi {

void SetUpApplication() {
  QApplication::setApplicationName(QString::fromUtf16(kApplicationTitle));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/kanaboshi.svg")));
}

void ShowWhenLoopStarts(QWidget* window) { QTimer::singleShot(0, window, &QWidget::show); }

}  // namespace kanaboshi
