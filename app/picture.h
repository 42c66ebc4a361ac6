// A picture of the program's own artwork, stretched to fill its area.
#ifndef KANABOSHI_APP_PICTURE_H_
#define KANABOSHI_APP_PICTURE_H_

#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace kanaboshi {

struct PictureData;

// The pixels of `picture` as a pixmap.
QPixmap ToPixmap(const PictureData& picture);

class Picture : public QWidget {
 public:
  // Shows `picture`, which must be opaque, over all of `area`.
  Picture(const PictureData& picture, const QRect& area, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const PictureData& picture_;
  QPixmap pixmap_;  // made at the first paint: most pictures start hidden
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_PICTURE_H_
