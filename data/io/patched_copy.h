// Copying a data file into its new version with some bytes replaced, so that
// every other byte stays as it was.
#ifndef KANABOSHI_DATA_IO_PATCHED_COPY_H_
#define KANABOSHI_DATA_IO_PATCHED_COPY_H_

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/io/safe_file_write.h"

namespace kanaboshi {

struct BytePatch {
  off_t offset;       // where the replaced bytes begin
  std::string bytes;  // as many bytes as they replace
};

// Appends the bytes of the file at `path`, up to its length when opened, to
// `writer`, each patch's bytes in place of the bytes at its offset. Throws
// the input/output error.
void CopyWithPatches(const std::filesystem::path& path, const std::vector<BytePatch>& patches,
                     SafeFileWriter* writer);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_IO_PATCHED_COPY_H_
