// The player file "Sensyu.dat": one 40-byte record per player key, replaced
// in place when the key is already on file, added before the end byte when
// it is not.
#ifndef KANABOSHI_UPDATE_PLAYER_FILE_H_
#define KANABOSHI_UPDATE_PLAYER_FILE_H_

#include <filesystem>
#include <string>
#include <string_view>

#include "update/player_row.h"

namespace kanaboshi {

// `text` without the bytes of value 0x20 or less at either end.
std::string_view StripKey(std::string_view text);

// The 40-byte record of `row` on page `page_index` (0 to 27), CR LF included.
std::string BuildPlayerRecord(int page_index, const PlayerRow& row);

// Files `row` in the player file at `path`, which must exist: the file is
// opened for reading and writing, never created, and closed before the call
// returns. The first record whose stripped key equals the row's key, cut and
// stripped the same way, is overwritten; otherwise the record is added with
// a new end byte over the file's last short block (the old end byte), so a
// file of whole records without an end byte loses no byte. Throws the
// input/output error when a step fails; nothing is undone.
void StorePlayerRecord(const std::filesystem::path& path, int page_index, const PlayerRow& row);

}  // namespace kanaboshi

#endif  // KANABOSHI_UPDATE_PLAYER_FILE_H_
