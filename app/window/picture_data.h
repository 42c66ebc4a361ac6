// A picture compiled into the program: 32-bit pixels for screens of device
// pixel ratio 1 and 2, in the form the raster paint engine draws from, so
// that showing it there needs neither an image decoder nor a conversion; and
// the SVG they were made from, drawn at run time for any other ratio. The
// build renders each SVG of resources/ at the size the window shows it and at
// twice that size, with its colours reduced to a palette of at most 256.
#ifndef KANABOSHI_APP_WINDOW_PICTURE_DATA_H_
#define KANABOSHI_APP_WINDOW_PICTURE_DATA_H_

#include <cstdint>
#include <string_view>

namespace kanaboshi {

// The pixels of a picture at one scale.
struct PicturePixels {
  int width;
  int height;
  bool opaque;             // every pixel's alpha is 255
  const uint32_t* pixels;  // ARGB, not premultiplied, rows top down
};

struct PictureData {
  PicturePixels one_x;  // the size shown, in pixels of ratio 1
  PicturePixels two_x;  // twice that size
  std::string_view svg;
};

namespace pictures {
extern const PictureData kMarkSheet;       // Image4, 473 x 373
extern const PictureData kTenColumnSheet;  // Image3, 205 x 125
extern const PictureData kProductLogo;     // Image2, 209 x 112
extern const PictureData kMakerLogo;       // Image1, 209 x 37
extern const PictureData kIcon;            // the window's icon, 64 x 64
}  // namespace pictures

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_PICTURE_DATA_H_
