#include "app/start_up.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <QWidget>

#include "app/application_style.h"
#include "app/error_box.h"
#include "app/picture.h"
#include "app/picture_data.h"

namespace kanaboshi {

void SetUpApplication() {
  QApplication::setStyle(new ApplicationStyle);
  QApplication::setApplicationName(QString::fromUtf16(kApplicationTitle));
  QApplication::setWindowIcon(PictureIcon(pictures::kIcon));
}

void ShowWhenLoopStarts(QWidget* window) { QTimer::singleShot(0, window, &QWidget::show); }

}  // namespace kanaboshi
