/*
 * Turns error numbers and offending input into Errors with Shift-JIS texts. A failed system call's
 * errno is first mapped to the file services' number and that number then to its text, so the two
 * numberings must not be mixed. Control bytes in names and input stay raw in the messages until
 * ErrorBoxText prepares them for display. The functions share no state.
 */
#include "data/error.h"

#include <cerrno>
#include <string>

namespace kanaboshi {

// Message texts are kept as Shift-JIS bytes, like every text of the system.
std::string IoErrorMessage(int code) {
  switch (code) {
    case kFileNotFound:  // ファイルが見つかりません
      return "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC"
             "\x82\xB9\x82\xF1";
    case kInvalidFileName:  // 不正なファイル名です
      return "\x95\x73\x90\xB3\x82\xC8\x83\x74\x83\x40\x83\x43\x83\x8B\x96\xBC\x82\xC5\x82\xB7";
    case kTooManyOpenFiles:  // オープンしたファイルが多すぎます
      return "\x83\x49\x81\x5B\x83\x76\x83\x93\x82\xB5\x82\xBD\x83\x74\x83\x40\x83\x43\x83\x8B"
             "\x82\xAA\x91\xBD\x82\xB7\x82\xAC\x82\xDC\x82\xB7";
    case kAccessDenied:  // ファイルへのアクセスが拒否されました
      return "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xD6\x82\xCC\x83\x41\x83\x4E\x83\x5A\x83\x58"
             "\x82\xAA\x8B\x91\x94\xDB\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD";
    case kReadPastEnd:  // ファイルの末尾以降を読み込みました
      return "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x96\x96\x94\xF6\x88\xC8\x8D\x7E\x82\xF0"
             "\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x82\xDC\x82\xB5\x82\xBD";
    case kDiskFull:  // ディスクがいっぱいです
      return "\x83\x66\x83\x42\x83\x58\x83\x4E\x82\xAA\x82\xA2\x82\xC1\x82\xCF\x82\xA2\x82\xC5"
             "\x82\xB7";
    case kInvalidNumericInput:  // 入力値が数値ではありません
      return "\x93\xFC\x97\xCD\x92\x6C\x82\xAA\x90\x94\x92\x6C\x82\xC5\x82\xCD\x82\xA0\x82\xE8"
             "\x82\xDC\x82\xB9\x82\xF1";
    default:  // I/O エラー (%d)
      // kIoDeviceError has no case of its own, so it ends here as "I/O エラー (1117)".
      return "I/O \x83\x47\x83\x89\x81\x5B (" + std::to_string(code) + ")";
  }
}

int IoErrorCodeFromErrno(int errno_value) {
  switch (errno_value) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EISDIR:
    case ELOOP:
      return kInvalidFileName;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return kAccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EIO:
      // The device error's own number: errno's 5 would read as access denied.
      return kIoDeviceError;
    default:
      return errno_value;
  }
}

IoFailure IoError(int errno_value) {
  return IoFailure(IoErrorMessage(IoErrorCodeFromErrno(errno_value)));
}

Error ConversionError(std::string_view text) {
  // "'%s' は数値ではありません"
  std::string message = "'";
  message += text;
  message += "' \x82\xCD\x90\x94\x92\x6C\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
  return Error(std::move(message));
}

// Carries over only the message text: the result is a plain Error whatever type came in. A second
// call puts another name in front, as in "b：a：message".
Error FileError(std::string_view name, const Error& error) {
  std::string message(name);
  message += "\x81\x46";  // ：
  message += error.message();
  return Error(std::move(message));
}

Error OutOfMemoryError() {
  // メモリが足りません
  return Error("\x83\x81\x83\x82\x83\x8A\x82\xAA\x91\xAB\x82\xE8\x82\xDC\x82\xB9\x82\xF1");
}

std::string EscapeControls(std::string_view text) {
  std::string escaped;
  // A lower bound, not the final size: a zero byte grows to two characters and any other control
  // byte to four.
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) {
      escaped += "\\0";
    } else if (byte < 0x20 || byte == 0x7F) {
      constexpr char kHex[] = "0123456789abcdef";
      escaped += "\\x";
      // The high half of the byte comes first: 0x1B gives '1' and then 'b'.
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string ErrorBoxText(std::string_view message) {
  constexpr std::string_view kFullStop = "\x81\x42";  // 。
  std::string text = EscapeControls(message);
  // The last byte is compared as unsigned, so that bytes from 0x80 up count as greater than '.'. A
  // text ending in ")" (0x29), such as the numbered I/O message, gets nothing added. The second
  // byte of "。" is 0x42, also above '.', hence the separate check for it.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.' && !text.ends_with(kFullStop))
    text += '.';
  return text;
}

}  // namespace kanaboshi
