#include "app/sheet_output.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QWidget>
#include <cerrno>

#include "app/controls.h"
#include "app/picture_file.h"
#include "app/save_file.h"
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
  const Drawing sheet = [result_screen](QPainter& p) { DrawSheet(result_screen, p); };
  const QString file = printer->outputFileName();
  if (file.isEmpty()) {
    if (!DrawOnPage(*printer, kSheetSize, sheet)) throw IoError(EIO);
    return;
  }
  // Printed to a file, the sheet is written as a save writes it, through a
  // temporary file, on the page the print dialog set.
  WriteFileSafely(file, [&](QIODevice& device) {
    QPdfWriter pdf(&device);
    pdf.setCreator(QStringLiteral("Kanaboshi"));
    pdf.setResolution(kPrintResolution);
    pdf.setPageLayout(printer->pageLayout());
    return DrawOnPage(pdf, kSheetSize, sheet);
  });
}

}  // namespace kanaboshi
