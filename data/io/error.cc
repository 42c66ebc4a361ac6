#include "data/io/error.h"

#include <cerrno>
#include <string>

#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {

// Message texts are kept as Shift-JIS bytes, like every text of the system.
std::string IoErrorMessage(int code) {
  switch (code) {
    case kFileNotFound:
      return messages::kIoFileNotFound;
    case kInvalidFileName:
      return messages::kIoInvalidFileName;
    case kTooManyOpenFiles:
      return messages::kIoTooManyOpenFiles;
    case kAccessDenied:
      return messages::kIoAccessDenied;
    case kReadPastEnd:
      return messages::kIoReadPastEnd;
    case kDiskFull:
      return messages::kIoDiskFull;
    case kInvalidNumericInput:
      return messages::kIoInvalidNumericInput;
    default:
      return SjisFormat(messages::kIoOtherError, code);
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
  // The text in place of %s, whole even when it holds a NUL byte, where
  // printf's %s would stop.
  const std::string_view format = messages::kNotANumber;
  const size_t at = format.find("%s");
  std::string message(format.substr(0, at));
  message += text;
  message += format.substr(at + 2);
  return Error(std::move(message));
}

Error FileError(std::string_view name, const Error& error) {
  std::string message(name);
  message += messages::kFileNameSeparator;
  message += error.message();
  return Error(std::move(message));
}

Error OutOfMemoryError() { return Error(messages::kOutOfMemory); }

std::string EscapeControls(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) {
      escaped += "\\0";
    } else if (byte < 0x20 || byte == 0x7F) {
      constexpr char kHex[] = "0123456789abcdef";
      escaped += "\\x";
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string ErrorBoxText(std::string_view message) {
  std::string text = EscapeControls(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.' &&
      !text.ends_with(messages::kFullStop))
    text += '.';
  return text;
}

}  // namespace kanaboshi
