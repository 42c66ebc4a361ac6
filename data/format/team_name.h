// A TeamName as the two data files hold it: 6 bytes of Shift-JIS.
#ifndef KANABOSHI_DATA_FORMAT_TEAM_NAME_H_
#define KANABOSHI_DATA_FORMAT_TEAM_NAME_H_

#include <array>
#include <compare>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace kanaboshi {

inline constexpr size_t kTeamNameBytes = 6;

// Three full-width characters filled up at the end with full-width spaces
// (0x81 0x40), as "柏　　". Names compare whole, byte for byte, so a name
// filled with ASCII spaces is another name. A value of its own 6 bytes, so
// that a run compares names without reaching for the heap.
class TeamName {
 public:
  // The empty name of an unfilled slot or of a match line the file ended
  // before: it is not 6 bytes and equals no name that is.
  TeamName() = default;

  // The name of a 6-byte field. Throws std::length_error for any other size:
  // a text from outside the files becomes a name through CanonicalTeamName.
  explicit TeamName(std::string_view bytes);

  bool empty() const { return !filled_; }

  // Its 6 bytes, or the empty text for the empty name.
  operator std::string_view() const { return {bytes_.data(), filled_ ? kTeamNameBytes : 0}; }

  friend bool operator==(const TeamName& a, const TeamName& b) {
    return a.filled_ == b.filled_ &&
           std::memcmp(a.bytes_.data(), b.bytes_.data(), kTeamNameBytes) == 0;
  }
  friend auto operator<=>(const TeamName&, const TeamName&) = default;
  // Equal to a text of the same bytes: the empty name to the empty text.
  friend bool operator==(const TeamName& name, std::string_view text) {
    return std::string_view(name) == text;
  }

 private:
  std::array<char, kTeamNameBytes> bytes_{};
  bool filled_ = false;
};

// The canonical TeamName of a Shift-JIS text: its trailing half- and
// full-width spaces cut, then filled up to 6 bytes with full-width spaces
// while two bytes or more are missing, and with one half-width space when
// one is. Nothing when the text without its trailing spaces is longer.
std::optional<TeamName> CanonicalTeamName(std::string_view sjis);

// A TeamName as text: without the spaces that fill it up.
std::string_view TeamNameText(std::string_view name);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_FORMAT_TEAM_NAME_H_
