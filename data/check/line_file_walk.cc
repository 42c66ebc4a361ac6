/*
 * Feeds a file of fixed-size blocks to a visitor and records the faults of its layout. The
 * returned end tells the caller whether the walk reached the end of the file, and only then is the
 * leftover piece measured.
 */
#include "data/check/line_file_walk.h"

#include <optional>

#include "data/io/block_reader.h"
#include "data/io/error.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The length of the file the reader walked, or nothing when it has none.
std::optional<uintmax_t> FileLength(const std::filesystem::path& path) {
  // The error code overload does not throw; a failure here merely means that no tail is reported.
  std::error_code error;
  const uintmax_t length = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return length;
}

}  // namespace

WalkEnd WalkLineFile(const std::filesystem::path& path, const char* file_name, size_t block_size,
                     const LineFileMessages& messages,
                     const std::function<bool(std::string_view line, size_t number)>& visit,
                     DataFaults* faults) {
  size_t blocks = 0;
  try {
    BlockReader reader(path, block_size);
    std::string_view line;
    while (reader.Next(&line)) {
      // Taken before the CR LF test, so that a shifted block is reported under its own number.
      blocks = reader.BlockNumber();
      if (!line.ends_with(kLineEnd)) {
        faults->push_back({file_name, blocks, FaultKind::kShiftedLine, messages.shifted});
        return WalkEnd::kShifted;
      }
      if (!visit(line, blocks)) return WalkEnd::kStopped;
    }
  } catch (const Error& e) {
    faults->push_back({file_name, 0, FaultKind::kUnreadable, e.message()});
    return WalkEnd::kUnreadable;
  }
  const std::optional<uintmax_t> length = FileLength(path);
  if (length && *length > blocks * block_size) {
    const size_t tail = static_cast<size_t>(*length - blocks * block_size);
    faults->push_back(
        {file_name, blocks + 1, FaultKind::kShortTail, SjisFormat(messages.tail, tail)});
  }
  return WalkEnd::kFileEnd;
}

}  // namespace kanaboshi
