#include "data/format/team_name.h"

#include "data/text/shift_jis_width.h"

namespace kanaboshi {

std::optional<TeamName> CanonicalTeamName(std::string_view sjis) {
  TeamName name(TrimTrailingSpaces(sjis));
  if (name.size() > kTeamNameBytes) return std::nullopt;
  while (kTeamNameBytes - name.size() >= 2) name += "\x81\x40";
  if (name.size() < kTeamNameBytes) name += ' ';
  return name;
}

std::string_view TeamNameText(std::string_view name) { return TrimTrailingSpaces(name); }

}  // namespace kanaboshi
