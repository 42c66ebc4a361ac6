/*
 * Applies the style, translation, title and icon to a QApplication that must already exist.
 */
#include "app/window/start_up.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include "app/window/application_style.h"
#include "app/window/error_box.h"
#include "app/window/picture.h"
#include "app/window/picture_data.h"

namespace kanaboshi {
void LoadQtJapanese() {
  // The application is the parent because installTranslator takes no ownership, and the translator
  // must outlive its use.
  auto* translator = new QTranslator(qApp);
  if (translator->load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

void SetUpApplication() {
  QApplication::setStyle(new ApplicationStyle);
  LoadQtJapanese();
  QApplication::setApplicationName(QString::fromUtf16(kApplicationTitle));
  QApplication::setWindowIcon(PictureIcon(pictures::kIcon));
}

// A zero timer fires only once the event loop runs; if `window` is destroyed first, the call is
// dropped.
void ShowWhenLoopStarts(QWidget* window) { QTimer::singleShot(0, window, &QWidget::show); }

}  // namespace kanaboshi
