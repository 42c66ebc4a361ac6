// A picture of the program's own artwork, stretched to fill its area.
#ifndef KANABOSHI_APP_PICTURE_H_
#define KANABOSHI_APP_PICTURE_H_

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

namespace kanaboshi {

class Picture : public QWidget {
 public:
  // Draws the SVG resource at `resource` once, at the size of `area`.
  Picture(const QString& resource, const QRect& area, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap pixmap_;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_PICTURE_H_
