// Failures of the core. Every operation that fails throws an Error and is
// abandoned where it failed; nothing it already changed is undone.
#ifndef KANABOSHI_DATA_IO_ERROR_H_
#define KANABOSHI_DATA_IO_ERROR_H_

#include <exception>
#include <string>
#include <string_view>

namespace kanaboshi {

// An error whose message is Shift-JIS text, ready for the error box.
class Error : public std::exception {
 public:
  explicit Error(std::string message) : message_(std::move(message)) {}
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// An error of the file services (a file that cannot be opened, read or
// written), as opposed to a refusal of the data in it.
class IoFailure : public Error {
 public:
  using Error::Error;
};

// Error numbers of the file services, as the messages know them.
enum IoErrorCode : int {
  kFileNotFound = 2,
  kInvalidFileName = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kReadPastEnd = 100,
  kDiskFull = 101,
  kInvalidNumericInput = 106,
  kIoDeviceError = 1117,
};

// The message of an input/output error number: a fixed text for the
// numbers above, "I/O エラー (%d)" for any other.
std::string IoErrorMessage(int code);

// Maps a POSIX errno value to the file services' error number.
int IoErrorCodeFromErrno(int errno_value);

// The error for a failed system call that set errno to `errno_value`.
IoFailure IoError(int errno_value);

// "'%s' は数値ではありません" with `text` (Shift-JIS bytes) in place of %s.
Error ConversionError(std::string_view text);

// The same error with the name of the file it is about in front:
// "NAME：message". `name` is what the user calls the file (Toto.dat,
// Toto.dat.bak, ratings.csv), not the path of a temporary file.
Error FileError(std::string_view name, const Error& error);

// Runs `work`, naming `file` in front of an input/output error it throws, so
// that a refusal says which file it is about.
template <typename Work>
decltype(auto) NamingFile(std::string_view file, Work&& work) {
  try {
    return work();
  } catch (const IoFailure& e) {
    throw FileError(file, e);
  }
}

// The out-of-memory error: "メモリが足りません".
Error OutOfMemoryError();

// Text with its control bytes (below 0x20, and 0x7F) shown escaped as "\0"
// or "\x1b", so that a name from a file cannot move the cursor, clear a
// terminal or split a message. Shift-JIS never uses these bytes inside a
// character, so every other byte stays.
std::string EscapeControls(std::string_view text);

// The error box's text: the message with "." added when its last byte sorts
// after "." (so every Japanese message gets one) and it does not already end
// in "。", its control bytes escaped.
// Shared by every front end.
std::string ErrorBoxText(std::string_view message);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_IO_ERROR_H_
