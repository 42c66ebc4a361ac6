#include "app/picture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace kanaboshi {
namespace {

// The artwork's coordinates are laid out for the stretched area, so the
// renderer fills the whole area whatever the picture's own proportions.
QPixmap RenderStretched(const QString& resource, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::white);
  QSvgRenderer renderer(resource);
  renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
  QPainter painter(&pixmap);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return pixmap;
}

}  // namespace

Picture::Picture(const QString& resource, const QRect& area, QWidget* parent)
    : QWidget(parent), pixmap_(RenderStretched(resource, area.size())) {
  setGeometry(area);
}

void Picture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, pixmap_);
}

}  // namespace kanaboshi
