// Pictures of the program's own artwork, drawn at the device pixel ratio of
// the screen that shows them.
#ifndef KANABOSHI_APP_WINDOW_PICTURE_H_
#define KANABOSHI_APP_WINDOW_PICTURE_H_

#include <QIcon>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace kanaboshi {

struct PictureData;

// `picture` at `device_size` pixels: the build's pixels when they have that
// size (an opaque picture's without a copy), else its SVG stretched over it.
// The opaque form drops the alpha channel, so drawing it copies pixels
// instead of blending them.
enum class Alpha { kKept, kDropped };
QImage PictureImage(const PictureData& picture, QSize device_size, Alpha alpha);

// An icon of `picture` at any size and ratio. It reports the build's size as
// its one size, so that the window system takes it at the screen's ratio.
QIcon PictureIcon(const PictureData& picture);

class Picture : public QWidget {
 public:
  // Shows `picture`, which must be opaque and made for the size of `area`,
  // over all of `area`.
  Picture(const PictureData& picture, const QRect& area, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const PictureData& picture_;
  // Made at the first paint on a screen of a new ratio: most pictures start
  // hidden, and a window can move to a screen of another ratio.
  QImage image_;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_PICTURE_H_
