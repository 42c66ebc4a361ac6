#include "data/shift_jis.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace kanaboshi {
namespace {

// Converts `in` with iconv; at a sequence that does not convert, appends
// `replacement` and skips `skip` input bytes (one character's worth).
std::string Convert(const char* to, const char* from, std::string_view in,
                    std::string_view replacement, bool skip_utf8_character) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  std::string out;
  char buffer[256];
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  while (src_left > 0) {
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    const size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(buffer, dst - buffer);
    if (rc != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ or EINVAL (a sequence cut off at the end): replace and skip it.
    out += replacement;
    size_t skip = 1;
    if (skip_utf8_character) {
      while (skip < src_left && (static_cast<unsigned char>(src[skip]) & 0xC0) == 0x80) ++skip;
    }
    src += skip;
    src_left -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
  return Convert("UTF-8", "CP932", sjis, "\xEF\xBF\xBD", false);
}

std::string Utf8ToSjis(std::string_view utf8) { return Convert("CP932", "UTF-8", utf8, "?", true); }

}  // namespace kanaboshi
