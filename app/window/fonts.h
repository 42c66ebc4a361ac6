// The faces that the window's design names, at pixel heights.
#ifndef KANABOSHI_APP_WINDOW_FONTS_H_
#define KANABOSHI_APP_WINDOW_FONTS_H_

#include <QFont>
#include <cstddef>

namespace kanaboshi {

enum class Face {
  kMsPGothic,           // ＭＳ Ｐゴシック, the window's font
  kDfHeiseiGothicW5,    // ＤＦ平成ゴシック体W5
  kDfExtraBoldGothic,   // ＤＦ特太ゴシック体
  kDhpExtraBoldGothic,  // ＤＨＰ特太ゴシック体
  kDhpVertical,         // @ＤＨＰ特太ゴシック体, its vertical-writing form
  kJspGothic,           // ＪＳＰゴシック
  kHgSoeiPop,           // HG創英角ﾎﾟｯﾌﾟ体
  kHgpSoeiGothicUb,     // HGP創英角ｺﾞｼｯｸUB; stays last, the count follows it
};
inline constexpr size_t kFontFaceCount = static_cast<size_t>(Face::kHgpSoeiGothicUb) + 1;

enum class Weight { kNormal, kBold };

// The named face at `pixel_height`; where the machine lacks it, the IPA
// Gothic of the same spacing serves at the same height and weight.
QFont WindowFont(Face face, int pixel_height, Weight weight = Weight::kNormal);

// The window's default: ＭＳ Ｐゴシック, 12 pixels.
QFont DefaultWindowFont();

}  // namespace kanaboshi

#endif  // KANABOSHI_APP_WINDOW_FONTS_H_
