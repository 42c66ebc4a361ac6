#include "data/text/shift_jis.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace kanaboshi {
namespace {

constexpr char kSjis[] = "CP932";
constexpr char kUtf8[] = "UTF-8";

struct Converted {
  std::string text;
  bool complete = true;  // false once a sequence was replaced
};

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// One iconv descriptor, closed however the conversion ends.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("no conversion from ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`; a sequence that does not convert (EILSEQ), or is cut off
  // at the end (EINVAL), is replaced by `replacement` and skipped: one byte
  // of Shift-JIS, or one whole UTF-8 sequence when `from_utf8`.
  Converted Run(std::string_view in, std::string_view replacement, bool from_utf8) {
    Converted out;
    char buffer[256];
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    while (src_left > 0) {
      char* dst = buffer;
      size_t dst_left = sizeof buffer;
      const size_t rc = iconv(cd_, &src, &src_left, &dst, &dst_left);
      out.text.append(buffer, dst - buffer);
      if (rc != static_cast<size_t>(-1) || errno == E2BIG) continue;
      out.text += replacement;
      out.complete = false;
      size_t skip = 1;
      if (from_utf8) {
        while (skip < src_left && IsUtf8Continuation(src[skip])) ++skip;
      }
      src += skip;
      src_left -= skip;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
};

Converted EncodeSjis(std::string_view utf8) { return Converter(kSjis, kUtf8).Run(utf8, "?", true); }

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
  return Converter(kUtf8, kSjis).Run(sjis, "\xEF\xBF\xBD", false).text;
}

std::string Utf8ToSjis(std::string_view utf8) { return EncodeSjis(utf8).text; }

std::optional<std::string> Utf8ToSjisStrict(std::string_view utf8) {
  Converted converted = EncodeSjis(utf8);
  if (!converted.complete) return std::nullopt;
  return std::move(converted.text);
}

}  // namespace kanaboshi
