// New numbers for the slots of the ratings file, written in place.
#ifndef KANABOSHI_DATA_STORE_RATING_FILE_EDIT_H_
#define KANABOSHI_DATA_STORE_RATING_FILE_EDIT_H_

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/io/folder_lock.h"

namespace kanaboshi {

struct SlotPoints {
  std::string name;             // the slot's TeamName as read
  std::optional<int32_t> base;  // nothing: the field stays as it is
  std::optional<int32_t> home;
  // The two number texts as the caller read them, when it did: a field that
  // another writer changed since then is not overwritten.
  std::optional<std::string> base_read;
  std::optional<std::string> home_read;
};

// Writes `points[i]` into the line of slot i of Kanaboshi.dat in `folder`
// (the lines LoadRatingTable fills its slots from), each number as "%02d";
// every other byte stays. Throws an Error with its reason, changing nothing,
// when a number lies outside -9 to 99, or when a slot's line does not hold
// the name it was read with or is not a whole line; and the input/output
// error. Refuses with kChangedSinceRead when a slot's numbers differ from
// the texts it was read with. Takes the folder's lock (LockForChange).
void WriteSlotPoints(const std::filesystem::path& folder, const std::vector<SlotPoints>& points);

// The same under a lock the caller holds already, the change described as
// `change_description` in the history (Shift-JIS).
void WriteSlotPoints(const DataFolderLock& lock, const std::vector<SlotPoints>& points,
                     std::string_view change_description);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_STORE_RATING_FILE_EDIT_H_
