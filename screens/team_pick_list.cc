/*
 * Filters the fixed team table against the other boxes' texts; a padded team entered there without
 * its padding stays on offer.
 */
#include "screens/team_pick_list.h"

#include <algorithm>

namespace kanaboshi {

std::vector<std::string> FillTeamList(std::span<const std::string> other_box_texts) {
  std::vector<std::string> offered;
  for (std::string_view team : kPickListTeams) {
    if (std::find(other_box_texts.begin(), other_box_texts.end(), team) == other_box_texts.end()) {
      offered.emplace_back(team);
    }
  }
  return offered;
}

}  // namespace kanaboshi
