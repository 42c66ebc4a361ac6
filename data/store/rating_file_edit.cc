/*
 * Turns new ratings into byte patches for lines of fixed length and commits them through
 * DataChange. WriteSlotPoints checks the numbers first, then FindPatches walks the file once,
 * comparing names and the texts read earlier while it gathers patches. Writing starts after that
 * walk has accepted all the slots, so a refusal leaves the file alone. The lock is held from that
 * walk to the commit, which keeps the computed offsets valid.
 */
#include "data/store/rating_file_edit.h"

#include "data/format/rating_format.h"
#include "data/format/team_name.h"
#include "data/io/block_reader.h"
#include "data/io/error.h"
#include "data/io/patched_copy.h"
#include "data/store/journaled_change.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

namespace f = rating_format;

void CheckRange(const std::optional<int32_t>& points) {
  if (points && (*points < f::kPointsMin || *points > f::kPointsMax))
    throw Error(messages::kRatingEditOutOfRange);
}

void AddPatch(const std::optional<int32_t>& points, off_t offset, std::vector<BytePatch>* patches) {
  if (points) patches->push_back({offset, f::PointsText(*points)});
}

// Both fields are compared when their texts were given, even if one of them gets no new number.
bool StillAsRead(std::string_view line, const SlotPoints& wanted) {
  const f::RatingFields fields = f::ParseRatingLine(line);
  return (!wanted.base_read || fields.base_points == *wanted.base_read) &&
         (!wanted.home_read || fields.home_points == *wanted.home_read);
}

// The bytes to change, found by walking the slot lines as the reader does.
std::vector<BytePatch> FindPatches(const std::filesystem::path& path,
                                   const std::vector<SlotPoints>& points) {
  std::vector<BytePatch> patches;
  BlockReader reader(path, f::kLineBytes);
  size_t slot = 0;
  std::string_view line;
  while (slot < points.size() && reader.Next(&line)) {
    if (f::IsSkippedLine(line)) continue;
    // slot moves on here, so the name refusal below counts from 1: a mismatch at index 0 is
    // reported as 1.
    const SlotPoints& wanted = points[slot++];
    const std::string text(TeamNameText(wanted.name));
    if (f::ParseRatingLine(line).name != wanted.name) {
      throw Error(SjisFormat(messages::kRatingEditChanged, slot, text.c_str()));
    }
    if (!line.ends_with(f::kLineEnd))
      throw Error(SjisFormat(messages::kRatingEditShifted, reader.BlockNumber()));
    if (!StillAsRead(line, wanted)) throw Error(kChangedSinceRead);
    // Skipped lines count as blocks too, so the offset comes from the block number, not from slot:
    // block 3 starts at 2 * kLineBytes.
    const off_t start = static_cast<off_t>((reader.BlockNumber() - 1) * f::kLineBytes);
    AddPatch(wanted.base, start + static_cast<off_t>(f::kBaseOffset), &patches);
    AddPatch(wanted.home, start + static_cast<off_t>(f::kHomeOffset), &patches);
  }
  if (slot < points.size()) {
    const std::string text(TeamNameText(points[slot].name));
    throw Error(SjisFormat(messages::kRatingEditChanged, slot + 1, text.c_str()));
  }
  return patches;
}

}  // namespace

void WriteSlotPoints(const std::filesystem::path& folder, const std::vector<SlotPoints>& points) {
  // The temporary lock lives until the end of this full expression, so it covers the whole inner
  // call.
  WriteSlotPoints(*LockForChange(folder), points, messages::kChangeRatingEdit);
}

void WriteSlotPoints(const DataFolderLock& lock, const std::vector<SlotPoints>& points,
                     std::string_view change_description) {
  for (const SlotPoints& slot : points) {
    CheckRange(slot.base);
    CheckRange(slot.home);
  }
  const std::filesystem::path path = lock.folder() / f::kFileName;
  const std::vector<BytePatch> patches =
      NamingFile(f::kFileName, [&] { return FindPatches(path, points); });
  DataChange change(lock, std::string(change_description));
  change.PatchedCopy(f::kFileName, patches);
  change.Commit();
}

}  // namespace kanaboshi
