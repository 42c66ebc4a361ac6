#include "app/picture.h"

#include <QImage>
#include <QList>
#include <QPainter>

#include "app/picture_data.h"

namespace kanaboshi {

QPixmap ToPixmap(const PictureData& picture) {
  QImage image(picture.pixels, picture.width, picture.height, picture.bytes_per_line,
               QImage::Format_Indexed8);
  image.setColorTable(QList<QRgb>(picture.palette, picture.palette + picture.colours));
  return QPixmap::fromImage(image);
}

Picture::Picture(const PictureData& picture, const QRect& area, QWidget* parent)
    : QWidget(parent), pixmap_(ToPixmap(picture)) {
  setGeometry(area);
}

void Picture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(rect(), pixmap_);
}

}  // namespace kanaboshi
