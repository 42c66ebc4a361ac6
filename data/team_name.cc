#include "data/team_name.h"

#include <algorithm>

#include "data/sjis_width.h"

namespace kanaboshi {

std::optional<std::string> CanonicalTeamName(std::string_view sjis) {
  std::string name(TrimTrailingSpaces(sjis));
  if (name.size() > kTeamNameBytes) return std::nullopt;
  while (kTeamNameBytes - name.size() >= 2) name += "\x81\x40";
  // A 3-byte name has gained one full-width space and still lacks this byte.
  if (name.size() < kTeamNameBytes) name += ' ';
  return name;
}

std::string_view TeamNameText(std::string_view name) { return TrimTrailingSpaces(name); }

uint64_t TeamNameKey(std::string_view name) {
  // Built in registers: a copy into memory read back wider stalls the load.
  uint64_t key = 0;
  for (size_t i = 0; i < std::min(name.size(), kTeamNameBytes); ++i) {
    key |= uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
  }
  return key;
}

}  // namespace kanaboshi
