/*
 * Renders a drawing callback into a PNG or PDF, or onto a paged device. SavePicture picks the
 * format from the path and runs the matching writer inside WriteFileSafely, which turns a false
 * result into an Error. The PDF writer shares DrawOnPage with callers that bring their own device,
 * so fitting and centring are done in one place.
 */
#include "app/output/picture_file.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "app/output/save_file.h"
#include "data/io/error.h"

namespace kanaboshi {
namespace {

constexpr int kPdfResolution = 300;           // dots per inch
const QMarginsF kPdfMargins(10, 10, 10, 10);  // millimetres

bool WritePng(QIODevice& file, QSize size, const Drawing& draw) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  draw(painter);
  // The painter must let go of the image before it is saved.
  painter.end();
  return image.save(&file, "PNG");
}

bool WritePdf(QIODevice& file, QSize size, const Drawing& draw) {
  QPdfWriter pdf(&file);
  pdf.setCreator(QStringLiteral("Kanaboshi"));
  pdf.setResolution(kPdfResolution);
  // A square picture counts as portrait.
  const auto orientation =
      size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
  pdf.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), orientation, kPdfMargins, QPageLayout::Millimeter));
  return DrawOnPage(pdf, size, draw);
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(const QString& path) {
  if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) return PictureFormat::kPng;
  if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return PictureFormat::kPdf;
  return std::nullopt;
}

QStringList PictureFileFilters() {
  return {QStringLiteral("PNG 画像 (*.png)"), QStringLiteral("PDF (*.pdf)")};
}

bool DrawOnPage(QPagedPaintDevice& device, QSize size, const Drawing& draw) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // The painter's origin is the paint area's corner.
  const QSizeF area = device.pageLayout().paintRectPixels(device.logicalDpiX()).size();
  // The tighter side decides. A 400 x 200 picture on a 3000 x 2000 area gives min(7.5, 10) = 7.5,
  // so it is drawn 3000 x 1500 and moved down by 250.
  const qreal scale = std::min(area.width() / size.width(), area.height() / size.height());
  const QSizeF fitted = QSizeF(size) * scale;
  // The offset is in device pixels, so it must come before the scaling, which would multiply it.
  painter.translate((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2);
  painter.scale(scale, scale);
  draw(painter);
  // Ending the painter completes a PDF's contents, so this has to happen before the caller commits
  // the file.
  return painter.end();
}

void SavePicture(const QString& path, QSize size, const Drawing& draw) {
  const std::optional<PictureFormat> format = PictureFormatOf(path);
  // Checked before the target is opened, so a wrong extension leaves an existing file alone.
  if (!format) throw Error(IoErrorMessage(kInvalidFileName));
  WriteFileSafely(path, [&](QIODevice& file) {
    return *format == PictureFormat::kPng ? WritePng(file, size, draw) : WritePdf(file, size, draw);
  });
}

}  // namespace kanaboshi
