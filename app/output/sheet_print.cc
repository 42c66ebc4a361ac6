#include "app/output/sheet_print.h"

#include <QPdfWriter>
#include <QPrinter>
#include <cerrno>

#include "app/output/picture_file.h"
#include "app/output/save_file.h"
#include "app/output/sheet_output.h"
#include "data/io/error.h"

namespace kanaboshi {
namespace {

constexpr int kPrintResolution = 300;  // dots per inch

}  // namespace

void PrintSheet(QWidget* result_screen, QPrinter* printer) {
  // Drawing the widgets for a printer costs with the square of its
  // resolution, and 300 dots per inch already prints the sheet sharp.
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
