#include "data/format/team_match.h"

#include <algorithm>

#include "data/format/team_name.h"
#include "data/text/shift_jis_width.h"

namespace kanaboshi {

std::string FoldTeamName(std::string_view sjis) { return FoldAlphanumerics(TrimSpaces(sjis)); }

std::optional<std::string> FiledTeamName(std::string_view typed,
                                         std::span<const std::string> filed) {
  if (const std::optional<TeamName> name = CanonicalTeamName(typed)) {
    if (std::find(filed.begin(), filed.end(), *name) != filed.end()) return std::string(*name);
  }
  const std::string folded = FoldTeamName(typed);
  for (const std::string& name : filed) {
    if (FoldTeamName(name) == folded) return name;
  }
  return std::nullopt;
}

bool TeamAliases::Add(std::string_view alias, std::string team) {
  const auto [place, added] = teams_.try_emplace(FoldTeamName(alias), std::move(team));
  return added || place->second == team;
}

const std::string* TeamAliases::Find(std::string_view name) const {
  const auto found = teams_.find(FoldTeamName(name));
  return found == teams_.end() ? nullptr : &found->second;
}

std::optional<std::string> MatchTeamName(std::string_view name, std::span<const std::string> filed,
                                         const TeamAliases& aliases) {
  if (std::optional<std::string> team = FiledTeamName(name, filed)) return team;
  if (const std::string* team = aliases.Find(name)) return *team;
  return std::nullopt;
}

}  // namespace kanaboshi
