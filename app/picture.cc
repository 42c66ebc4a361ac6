#include "app/picture.h"

#include <QImage>
#include <QList>
#include <QPainter>

#include "app/picture_data.h"

namespace kanaboshi {
namespace {

QImage ToImage(const PictureData& picture, QList<QRgb> colours) {
  QImage image(picture.pixels, picture.width, picture.height, picture.bytes_per_line,
               QImage::Format_Indexed8);
  image.setColorTable(std::move(colours));
  return image;
}

QList<QRgb> Colours(const PictureData& picture) {
  return QList<QRgb>(picture.palette, picture.palette + picture.colours);
}

// The pixels of `picture`, whose every pixel is opaque, as a pixmap without
// an alpha channel, so drawing it copies pixels instead of blending them. The
// palette may hold a transparent entry that no pixel uses.
QPixmap ToOpaquePixmap(const PictureData& picture) {
  QList<QRgb> colours = Colours(picture);
  for (QRgb& colour : colours) colour |= 0xff000000u;
  return QPixmap::fromImage(ToImage(picture, std::move(colours)));
}

}  // namespace

QPixmap ToPixmap(const PictureData& picture) {
  return QPixmap::fromImage(ToImage(picture, Colours(picture)));
}

Picture::Picture(const PictureData& picture, const QRect& area, QWidget* parent)
    : QWidget(parent), picture_(picture) {
  // Covering its area, the picture spares the panel beneath from painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(area);
}

void Picture::paintEvent(QPaintEvent*) {
  if (pixmap_.isNull()) pixmap_ = ToOpaquePixmap(picture_);
  QPainter painter(this);
  painter.drawPixmap(rect(), pixmap_);
}

}  // namespace kanaboshi
