// The window's wrapper over the same cases as the core's conversion.
#include "app/window/shift_jis_text.h"

#include <gtest/gtest.h>

#include "tests/support/shift_jis_cases.h"

namespace kanaboshi {
namespace {

QString FromUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

TEST(SjisTextTest, DecodesAsTheCoreDoes) {
  for (const auto& c : test_support::kSjisDecodeCases) {
    EXPECT_EQ(FromSjis(c.sjis).toStdString(), c.utf8) << test_support::HexBytes(c.sjis);
  }
}

TEST(SjisTextTest, EncodesAsTheCoreDoes) {
  for (const auto& c : test_support::kSjisEncodeCases) {
    EXPECT_EQ(ToSjis(FromUtf8(c.utf8)), c.sjis) << c.utf8;
  }
}

}  // namespace
}  // namespace kanaboshi
