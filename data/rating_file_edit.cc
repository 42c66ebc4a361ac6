/*
 * Overwrites number fields of the ratings lines in place. WriteSlotPoints checks the ranges, then
 * FindPatches walks the file, compares each wanted slot with its line and collects byte patches. A
 * mismatch throws before a DataChange exists, so one bad slot leaves the whole file as it was. The
 * folder lock is held over both the comparison and the change, so the offsets found still fit when
 * the copy is patched.
 */
#include "data/rating_file_edit.h"

#include "data/block_reader.h"
#include "data/data_change.h"
#include "data/error.h"
#include "data/patched_copy.h"
#include "data/rating_format.h"
#include "data/sjis_format.h"
#include "data/team_name.h"

namespace kanaboshi {
namespace {

namespace f = rating_format;

// レーティングの編集
constexpr char kEditChange[] =
    "\x83\x8C\x81\x5B\x83\x65\x83\x42\x83\x93\x83\x4F\x82\xCC\x95\xD2\x8F\x57";

// 基本点とホーム加点は -9 から 99 までです
constexpr char kOutOfRange[] =
    "\x8A\xEE\x96\x7B\x93\x5F\x82\xC6\x83\x7A\x81\x5B\x83\x80\x89\xC1\x93\x5F\x82\xCD -9 "
    "\x82\xA9\x82\xE7 99 \x82\xDC\x82\xC5\x82\xC5\x82\xB7";
// Kanaboshi.dat の %zu チーム目が「%s」ではありません。ファイルが読み込んだ後に変わっています
constexpr char kChanged[] =
    "Kanaboshi.dat \x82\xCC %zu "
    "\x83\x60\x81\x5B\x83\x80\x96\xDA\x82\xAA\x81\x75%"
    "s\x81\x76\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42\x83\x74\x83\x40\x83"
    "\x43\x83\x8B\x82\xAA\x93\xC7\x82\xDD\x8D\x9E\x82\xF1\x82\xBE\x8C\xE3\x82\xC9\x95\xCF\x82\xED"
    "\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB7";
// Kanaboshi.dat の %zu 行が 12 バイトの行になっていません
constexpr char kShifted[] =
    "Kanaboshi.dat \x82\xCC %zu \x8D\x73\x82\xAA 12 "
    "\x83\x6F\x83\x43\x83\x67\x82\xCC\x8D\x73\x82\xC9\x82\xC8\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82"
    "\xB9\x82\xF1";

// A number that is not given passes. Outside the limits "%02d" prints three characters, such as
// "100" or "-10", which would not fit the field.
void CheckRange(const std::optional<int32_t>& points) {
  if (points && (*points < f::kPointsMin || *points > f::kPointsMax)) throw Error(kOutOfRange);
}

void AddPatch(const std::optional<int32_t>& points, off_t offset, std::vector<BytePatch>* patches) {
  if (points) patches->push_back({offset, f::PointsText(*points)});
}

// Compares texts, not values, so " 5" counts as a change from "05". A text the caller did not read
// is not compared.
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
    // A skipped line takes up a block but no slot, so block number and slot number can drift
    // apart.
    if (f::IsSkippedLine(line)) continue;
    // After this increment `slot` counts from 1, as the message below needs.
    const SlotPoints& wanted = points[slot++];
    const std::string text(TeamNameText(wanted.name));
    if (f::ParseRatingLine(line).name != wanted.name) {
      throw Error(SjisFormat(kChanged, slot, text.c_str()));
    }
    if (!line.ends_with(f::kLineEnd)) throw Error(SjisFormat(kShifted, reader.BlockNumber()));
    if (!StillAsRead(line, wanted)) throw Error(kChangedSinceRead);
    // Blocks count from 1: block 3 starts at byte 24, its base points at 30 and its home points at
    // 32.
    const off_t start = static_cast<off_t>((reader.BlockNumber() - 1) * f::kLineBytes);
    AddPatch(wanted.base, start + static_cast<off_t>(f::kBaseOffset), &patches);
    AddPatch(wanted.home, start + static_cast<off_t>(f::kHomeOffset), &patches);
  }
  // The file ended with slots still unmatched. `slot` is here the index of the first of them,
  // hence the + 1 below.
  if (slot < points.size()) {
    const std::string text(TeamNameText(points[slot].name));
    throw Error(SjisFormat(kChanged, slot + 1, text.c_str()));
  }
  return patches;
}

}  // namespace

void WriteSlotPoints(const std::filesystem::path& folder, const std::vector<SlotPoints>& points) {
  // The temporary lock lives until the end of this statement and so covers the whole write.
  WriteSlotPoints(*LockForChange(folder), points, kEditChange);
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
