#include "app/window/fonts.h"

#include <fontconfig/fontconfig.h>

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kanaboshi {
namespace {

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
      return {u"@ＤＨＰ特太ゴシック体", true};
    case Face::kJspGothic:
      return {u"ＪＳＰゴシック", true};
    case Face::kHgSoeiPop:
      return {u"HG創英角ﾎﾟｯﾌﾟ体", false};
    case Face::kHgpSoeiGothicUb:
      return {u"HGP創英角ｺﾞｼｯｸUB", true};
  }
  return {u"ＭＳ Ｐゴシック", true};
}

// A family name as fontconfig compares them: without blanks, in any case.
QString FamilyKey(QString family) { return family.remove(QLatin1Char(' ')).toCaseFolded(); }

// Every family name that fontconfig lists, in all its languages, read in one
// pass. Not through Qt's font database: it follows fontconfig's aliases,
// which name IPA fonts for some of these faces, so it would call them
// installed.
QSet<QString> InstalledFamilies() {
  QSet<QString> families;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &family) == FcResultMatch;
         ++k) {
      families.insert(FamilyKey(QString::fromUtf8(reinterpret_cast<const char*>(family))));
    }
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return families;
}

bool IsInstalled(const QString& family) {
  static const QSet<QString> installed = InstalledFamilies();
  return installed.contains(FamilyKey(family));
}

// The named face when the machine has it, else the IPA Gothic of the same
// spacing, decided once per face. A font that names a missing face makes
// every size search fontconfig's fallbacks again, at start-up too (see
// bench/README.md).
const QString& FamilyOf(Face face) {
  static std::array<std::optional<QString>, kFontFaceCount> families;
  std::optional<QString>& family = families[static_cast<size_t>(face)];
  if (!family) {
    const FaceNames names = NamesOf(face);
    const QString named = QString::fromUtf16(names.name);
    if (IsInstalled(named)) {
      family = named;
    } else {
      family = names.proportional ? QStringLiteral("IPAPGothic") : QStringLiteral("IPAGothic");
    }
  }
  return *family;
}

}  // namespace

QFont WindowFont(Face face, int pixel_height, Weight weight) {
  QFont font;
  font.setFamilies(QStringList{FamilyOf(face)});
  font.setPixelSize(pixel_height);
  font.setWeight(weight == Weight::kBold ? QFont::Bold : QFont::Normal);
  return font;
}

QFont DefaultWindowFont() { return WindowFont(Face::kMsPGothic, 12); }

}  // namespace kanaboshi
