#include "app/output/sheet_output.h"

#include <QPainter>
#include <QWidget>

#include "app/output/picture_file.h"
#include "app/window/controls.h"

namespace kanaboshi {

void DrawSheet(QWidget* result_screen, QPainter& painter) {
  // The panel is two pixels narrower than the client area, whose background
  // shows beside it.
  painter.fillRect(QRect(QPoint(0, 0), kSheetSize), ButtonFace());
  result_screen->render(&painter);
}

void SaveSheet(QWidget* result_screen, const QString& path) {
  SavePicture(path, kSheetSize, [result_screen](QPainter& p) { DrawSheet(result_screen, p); });
}

}  // namespace kanaboshi
