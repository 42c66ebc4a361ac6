/*
 * Formats twice: first to measure, then into a string of that size.
 */
#include "data/text/shift_jis_format.h"

#include <cstdarg>
#include <cstdio>

namespace kanaboshi {

std::string SjisFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The first pass uses up args; the second needs this copy.
  va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

}  // namespace kanaboshi
