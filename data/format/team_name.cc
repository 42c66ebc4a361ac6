#include "data/format/team_name.h"

#include <algorithm>
#include <stdexcept>

#include "data/text/shift_jis_width.h"

namespace kanaboshi {

TeamName::TeamName(std::string_view bytes) : filled_(true) {
  if (bytes.size() != kTeamNameBytes) throw std::length_error("a TeamName is 6 bytes");
  std::ranges::copy(bytes, bytes_.begin());
}

std::optional<TeamName> CanonicalTeamName(std::string_view sjis) {
  std::string name(TrimTrailingSpaces(sjis));
  if (name.size() > kTeamNameBytes) return std::nullopt;
  while (kTeamNameBytes - name.size() >= 2) name += "\x81\x40";
  if (name.size() < kTeamNameBytes) name += ' ';
  return TeamName(name);
}

std::string_view TeamNameText(std::string_view name) { return TrimTrailingSpaces(name); }

}  // namespace kanaboshi
