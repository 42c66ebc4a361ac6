// A TeamName as the two data files hold it: 6 bytes of Shift-JIS.
#ifndef KANABOSHI_DATA_FORMAT_TEAM_NAME_H_
#define KANABOSHI_DATA_FORMAT_TEAM_NAME_H_

#include <optional>
#include <string>
#include <string_view>

namespace kanaboshi {

inline constexpr size_t kTeamNameBytes = 6;

// Three full-width characters filled up at the end with full-width spaces
// (0x81 0x40), as "柏　　". Names compare as whole byte strings, so a name
// filled with ASCII spaces is another name. A string: its 6 bytes fit the
// short-string buffer, and a table made in code may hold names of other
// lengths.
using TeamName = std::string;

// The canonical TeamName of a Shift-JIS text: its trailing half- and
// full-width spaces cut, then filled up to 6 bytes with full-width spaces
// while two bytes or more are missing, and with one half-width space when
// one is. Nothing when the text without its trailing spaces is longer.
std::optional<TeamName> CanonicalTeamName(std::string_view sjis);

// A TeamName as text: without the spaces that fill it up.
std::string_view TeamNameText(std::string_view name);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_FORMAT_TEAM_NAME_H_
