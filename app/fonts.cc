/*
 * Turns a Face into a QFont that names the Japanese family first and an IPA font of like spacing
 * second.
 */
#include "app/fonts.h"

#include <QStringList>

namespace kanaboshi {
namespace {

// The flag only picks the fallback: kHgSoeiPop has false and gets IPAGothic, kJspGothic has true
// and gets IPAPGothic.
struct FaceNames {
  const char16_t* name;
  bool proportional;
};

FaceNames NamesOf(Face face) {
  switch (face) {
    case Face::kMsPGothic:
      return {u"ＭＳ Ｐゴシック", true};
    case Face::kDfHeiseiGothicW5:
      return {u"ＤＦ平成ゴシック体W5", false};
    case Face::kDfExtraBoldGothic:
      return {u"ＤＦ特太ゴシック体", false};
    case Face::kDhpExtraBoldGothic:
      return {u"ＤＨＰ特太ゴシック体", true};
    case Face::kDhpVertical:
      // A leading @ names the vertical-writing variant of a font on Windows.
      return {u"@ＤＨＰ特太ゴシック体", true};
    case Face::kJspGothic:
      return {u"ＪＳＰゴシック", true};
    case Face::kHgSoeiPop:
      return {u"HG創英角ﾎﾟｯﾌﾟ体", false};
    case Face::kHgpSoeiGothicUb:
      return {u"HGP創英角ｺﾞｼｯｸUB", true};
  }
  // Reached only by a value that no case lists.
  return {u"ＭＳ Ｐゴシック", true};
}

}  // namespace

QFont WindowFont(Face face, int pixel_height, Weight weight) {
  const FaceNames names = NamesOf(face);
  const QString fallback =
      names.proportional ? QStringLiteral("IPAPGothic") : QStringLiteral("IPAGothic");
  QFont font;
  font.setFamilies({QString::fromUtf16(names.name), fallback});
  // Pixels rather than points keep the height independent of the screen's DPI.
  font.setPixelSize(pixel_height);
  font.setWeight(weight == Weight::kBold ? QFont::Bold : QFont::Normal);
  return font;
}

QFont DefaultWindowFont() { return WindowFont(Face::kMsPGothic, 12); }

}  // namespace kanaboshi
