#include "app/sheet_output.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <cerrno>

#include "app/controls.h"
#include "app/picture_file.h"
#include "data/error.h"

namespace kanaboshi {
namespace {

constexpr int kPrintResolution = 300;  // dots per inch

}  // namespace

void DrawSheet(QWidget* result_screen, QPainter& painter) {
  // The panel is two pixels narrower than the client area, whose background
  // shows beside it.
  painter.fillRect(QRect(QPoint(0, 0), kSheetSize), ButtonFace());
  result_screen->render(&painter);
}

void SaveSheet(QWidget* result_screen, const QString& path) {
  SavePicture(path, kSheetSize, [result_screen](QPainter& p) { DrawSheet(result_screen, p); });
}

void PrintSheet(QWidget* result_screen, QPrinter* printer) {
  // Drawing the widgets for a printer costs with the square of its
  // resolution; at 300 dots per inch the sheet prints sharp within a
  // fraction of a second, where 1200 took seconds.
  printer->setResolution(kPrintResolution);
  QPainter painter;
  errno = 0;
  if (!painter.begin(printer)) throw IoError(errno != 0 ? errno : EIO);
  const QSizeF page = printer->pageLayout().paintRectPixels(printer->resolution()).size();
  DrawFitted(painter, page, kSheetSize,
             [result_screen](QPainter& p) { DrawSheet(result_screen, p); });
  if (!painter.end()) throw IoError(EIO);
}

}  // namespace kanaboshi
