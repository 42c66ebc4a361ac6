// One player row as the scan of a team page cuts it: four cell texts, taken
// as they stand on the page (Shift-JIS bytes, nothing trimmed or decoded).
#ifndef KANABOSHI_UPDATE_PLAYER_ROW_H_
#define KANABOSHI_UPDATE_PLAYER_ROW_H_

#include <string>

namespace kanaboshi {

struct PlayerRow {
  std::string lead_cell;   // cell 1; begins with a digit "0" to "9"
  std::string key_cell;    // cell 3; the key under which the row is filed
  std::string ninth_cell;  // cell 9
  std::string tenth_cell;  // cell 10 on pages 0 to 15, empty on pages 16 to 27

  bool operator==(const PlayerRow&) const = default;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_UPDATE_PLAYER_ROW_H_
