// A picture compiled into the program as palette pixels, so that showing it
// needs no image decoder: the build renders each SVG of resources/ at the
// size the window shows it.
#ifndef KANABOSHI_APP_PICTURE_DATA_H_
#define KANABOSHI_APP_PICTURE_DATA_H_

#include <cstdint>

namespace kanaboshi {

struct PictureData {
  int width;
  int height;
  int bytes_per_line;       // width rounded up to 4
  int colours;              // entries of `palette`
  const uint32_t* palette;  // ARGB
  const uint8_t* pixels;    // one palette index a pixel, rows top down
};

namespace pictures {
extern const PictureData kMarkSheet;       // Image4, 473 x 373
extern const PictureData kTenColumnSheet;  // Image3, 205 x 125
extern const PictureData kProductLogo;     // Image2, 209 x 112
extern const PictureData kMakerLogo;       // Image1, 209 x 37
extern const PictureData kIcon;            // the window's icon, 64 x 64
}  // namespace pictures

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_PICTURE_DATA_H_
