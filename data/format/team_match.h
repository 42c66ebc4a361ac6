// Names from outside the data files (typed, pasted, from a league file)
// matched to the teams of the ratings file.
#ifndef KANABOSHI_DATA_FORMAT_TEAM_MATCH_H_
#define KANABOSHI_DATA_FORMAT_TEAM_MATCH_H_

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kanaboshi {

// The form in which typed names and names on file are compared (Shift-JIS):
// without spaces at either end, letters and digits half-width, letters
// upper-case. "F東京 " and "ｆ東京" both fold to "F東京", as "Ｆ東京" does.
std::string FoldTeamName(std::string_view sjis);

// The name in `filed` (TeamNames, as the ratings file holds them) that
// `typed` stands for: the one equal to it as a TeamName, else the first
// whose folded form equals its own. Nothing when none does.
std::optional<std::string> FiledTeamName(std::string_view typed,
                                         std::span<const std::string> filed);

// Other names of the teams on file (Shift-JIS), compared in their folded
// form, so that "FC東京" and "ＦＣ東京" are one alias.
class TeamAliases {
 public:
  // Makes `alias` stand for `team` (a TeamName on file). False, and nothing
  // changed, when it already stands for another team.
  bool Add(std::string_view alias, std::string team);

  // The team that `name` is an alias of, or nullptr.
  const std::string* Find(std::string_view name) const;

 private:
  std::map<std::string, std::string, std::less<>> teams_;  // by folded alias
};

// The team on file that `name` stands for: as FiledTeamName finds it, else
// through an alias. Nothing when neither finds one.
std::optional<std::string> MatchTeamName(std::string_view name, std::span<const std::string> filed,
                                         const TeamAliases& aliases);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_FORMAT_TEAM_MATCH_H_
