#include "data/format/team_index.h"

#include <algorithm>

namespace kanaboshi {

TeamIndex::TeamIndex(const RatingTable& table) {
  for (const TeamRating& slot : table) {
    if (!slot.name.empty() && !Find(slot.name)) names_.push_back(slot.name);
  }
}

std::optional<size_t> TeamIndex::Find(const TeamName& name) const {
  const auto found = std::find(names_.begin(), names_.end(), name);
  if (found == names_.end()) return std::nullopt;
  return static_cast<size_t>(found - names_.begin());
}

}  // namespace kanaboshi
