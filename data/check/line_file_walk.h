// Walks a line file block by block, as its reader does, with the faults that
// every line file can have: a block that does not end in CR LF, a short
// piece at the end, a file that cannot be read.
#ifndef KANABOSHI_DATA_CHECK_LINE_FILE_WALK_H_
#define KANABOSHI_DATA_CHECK_LINE_FILE_WALK_H_

#include <filesystem>
#include <functional>
#include <string_view>

#include "data/check/fault.h"

namespace kanaboshi {

struct LineFileMessages {
  const char* shifted;  // the first block without CR LF
  const char* tail;     // "%zu": the bytes of the short piece
};

enum class WalkEnd { kFileEnd, kStopped, kShifted, kUnreadable };

// Calls `visit` with each block and its number while it returns true. The
// first block that does not end in CR LF is a fault that ends the walk: every
// later block is shifted. The short piece at the end is a fault once every
// block was visited; an input/output error is a fault on line 0.
WalkEnd WalkLineFile(const std::filesystem::path& path, const char* file_name, size_t block_size,
                     const LineFileMessages& messages,
                     const std::function<bool(std::string_view line, size_t number)>& visit,
                     DataFaults* faults);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CHECK_LINE_FILE_WALK_H_
