#include "data/io/patched_copy.h"

#include <fcntl.h>

#include <algorithm>

#include "data/io/posix_file.h"

namespace kanaboshi {
namespace {

constexpr size_t kChunkBytes = 64 * 1024;

// Writes the part of `patch` that falls within the chunk at `chunk_offset`.
void ApplyPatch(const BytePatch& patch, off_t chunk_offset, std::string* chunk) {
  const off_t chunk_end = chunk_offset + static_cast<off_t>(chunk->size());
  const off_t patch_end = patch.offset + static_cast<off_t>(patch.bytes.size());
  const off_t begin = std::max(patch.offset, chunk_offset);
  const off_t end = std::min(patch_end, chunk_end);
  for (off_t at = begin; at < end; ++at) {
    (*chunk)[static_cast<size_t>(at - chunk_offset)] =
        patch.bytes[static_cast<size_t>(at - patch.offset)];
  }
}

}  // namespace

void CopyWithPatches(const std::filesystem::path& path, const std::vector<BytePatch>& patches,
                     SafeFileWriter* writer) {
  PosixFile file(path, O_RDONLY | O_NONBLOCK);
  // The length at the start: bytes that another program adds are not copied.
  const off_t length = file.RegularFileLength();
  std::string chunk;
  for (off_t offset = 0; offset < length;) {
    chunk.resize(static_cast<size_t>(std::min<off_t>(kChunkBytes, length - offset)));
    chunk.resize(file.ReadAt(chunk.data(), chunk.size(), offset));
    if (chunk.empty()) break;
    for (const BytePatch& patch : patches) ApplyPatch(patch, offset, &chunk);
    writer->Append(chunk);
    offset += static_cast<off_t>(chunk.size());
  }
  file.Close();
}

}  // namespace kanaboshi
