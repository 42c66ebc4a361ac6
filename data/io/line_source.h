// Where a line file's bytes come from: the file at a path, as the program
// reads its data, or bytes a caller already holds in memory.
#ifndef KANABOSHI_DATA_IO_LINE_SOURCE_H_
#define KANABOSHI_DATA_IO_LINE_SOURCE_H_

#include <filesystem>
#include <string_view>
#include <variant>

namespace kanaboshi {

class LineSource {
 public:
  // A path stands for its file wherever a source is asked for.
  LineSource(std::filesystem::path path) : source_(std::move(path)) {}  // NOLINT(runtime/explicit)

  // `bytes` as the whole file; they must outlive every reader of the source.
  static LineSource InMemory(std::string_view bytes) { return LineSource(bytes); }

  // The file's path, or nothing for bytes in memory.
  const std::filesystem::path* path() const { return std::get_if<std::filesystem::path>(&source_); }
  // The bytes in memory; meaningful when path() is nothing.
  std::string_view bytes() const {
    const auto* bytes = std::get_if<std::string_view>(&source_);
    return bytes ? *bytes : std::string_view();
  }

 private:
  explicit LineSource(std::string_view bytes) : source_(bytes) {}

  std::variant<std::filesystem::path, std::string_view> source_;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_IO_LINE_SOURCE_H_
