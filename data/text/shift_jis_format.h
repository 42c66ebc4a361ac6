// printf for the system's own messages, whose formats are Shift-JIS.
#ifndef KANABOSHI_DATA_TEXT_SHIFT_JIS_FORMAT_H_
#define KANABOSHI_DATA_TEXT_SHIFT_JIS_FORMAT_H_

#include <string>

namespace kanaboshi {

// A trail byte is never "%", so only the ASCII directives format.
std::string SjisFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_TEXT_SHIFT_JIS_FORMAT_H_
