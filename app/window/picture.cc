#include "app/window/picture.h"

#include <QIconEngine>
#include <QList>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

#include "app/window/picture_data.h"

namespace kanaboshi {
namespace {

QSize SizeOf(const PicturePixels& pixels) { return {pixels.width, pixels.height}; }

// The compiled pixels themselves, not copied: an opaque picture is already
// in the form the raster paint engine draws from.
QImage ToImage(const PicturePixels& pixels, Alpha alpha) {
  const auto* bits = reinterpret_cast<const uchar*>(pixels.pixels);
  const qsizetype bytes_per_line = pixels.width * static_cast<qsizetype>(sizeof(QRgb));
  if (pixels.opaque) {
    return QImage(bits, pixels.width, pixels.height, bytes_per_line, QImage::Format_RGB32);
  }
  const QImage image(bits, pixels.width, pixels.height, bytes_per_line, QImage::Format_ARGB32);
  if (alpha == Alpha::kKept) return image;
  // Each colour as it is, without its alpha.
  QImage dropped = image.copy();
  for (int y = 0; y < dropped.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(dropped.scanLine(y));
    for (int x = 0; x < dropped.width(); ++x) row[x] |= 0xff000000u;
  }
  dropped.reinterpretAsFormat(QImage::Format_RGB32);
  return dropped;
}

// `svg` stretched over `area` of `painter`, as the build renders it.
void DrawSvg(std::string_view svg, QPainter* painter, const QRectF& area) {
  QSvgRenderer renderer(QByteArray::fromRawData(svg.data(), static_cast<qsizetype>(svg.size())));
  renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
  renderer.render(painter, area);
}

QImage Drawn(const PictureData& picture, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  DrawSvg(picture.svg, &painter, QRectF(image.rect()));
  return image;
}

class PictureIconEngine : public QIconEngine {
 public:
  explicit PictureIconEngine(const PictureData& picture) : picture_(picture) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device()->devicePixelRatioF();
    QPixmap drawn = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
    drawn.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, drawn);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    return QPixmap::fromImage(PictureImage(picture_, size, Alpha::kKept));
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {SizeOf(picture_.one_x)};
  }
  QIconEngine* clone() const override { return new PictureIconEngine(picture_); }

 private:
  const PictureData& picture_;
};

}  // namespace

QImage PictureImage(const PictureData& picture, QSize device_size, Alpha alpha) {
  for (const PicturePixels* pixels : {&picture.one_x, &picture.two_x}) {
    if (SizeOf(*pixels) == device_size) return ToImage(*pixels, alpha);
  }
  const QImage drawn = Drawn(picture, device_size);
  return alpha == Alpha::kKept ? drawn : drawn.convertToFormat(QImage::Format_RGB32);
}

QIcon PictureIcon(const PictureData& picture) { return QIcon(new PictureIconEngine(picture)); }

Picture::Picture(const PictureData& picture, const QRect& area, QWidget* parent)
    : QWidget(parent), picture_(picture) {
  // Covering its area, the picture spares the panel beneath from painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(area);
}

void Picture::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // On a PDF or a printer the art itself, so that a page stays sharp at any
  // size; pixels serve the screen and PNG files.
  if (painter.paintEngine()->type() != QPaintEngine::Raster) {
    DrawSvg(picture_.svg, &painter, QRectF(rect()));
    return;
  }
  const qreal ratio = devicePixelRatioF();
  if (image_.isNull() || image_.devicePixelRatio() != ratio) {
    // Whole device pixels over the area, the last row and column cut off by
    // the clip where the ratio leaves a fraction.
    const QSize device_size(qCeil(width() * ratio), qCeil(height() * ratio));
    image_ = PictureImage(picture_, device_size, Alpha::kDropped);
    // Drawn as it is, with no pixmap made of it: at ratio 1 the compiled
    // pixels themselves, which are RGB32 as the backing store is. Setting
    // another ratio copies them.
    image_.setDevicePixelRatio(ratio);
  }
  // One rectangle of the region at a time. The controls laid over the
  // picture leave a region of many rectangles to paint; drawn under that
  // clip, the raster engine blends the picture span by span and hands the
  // spans to worker threads, which it starts for the first frame. Under the
  // clip of one rectangle it copies the rows.
  for (const QRect& rect : event->region()) {
    painter.setClipRect(rect);
    painter.drawImage(0, 0, image_);
  }
}

}  // namespace kanaboshi
