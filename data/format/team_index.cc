#include "data/format/team_index.h"

#include <algorithm>

namespace kanaboshi {

TeamIndex::TeamIndex(const RatingTable& table) {
  for (const TeamRating& slot : table) {
    if (!slot.name.empty()) names_.push_back(slot.name);
  }
  std::sort(names_.begin(), names_.end());
  names_.erase(std::unique(names_.begin(), names_.end()), names_.end());
}

std::optional<size_t> TeamIndex::Find(const TeamName& name) const {
  const auto found = std::lower_bound(names_.begin(), names_.end(), name);
  if (found == names_.end() || *found != name) return std::nullopt;
  return static_cast<size_t>(found - names_.begin());
}

}  // namespace kanaboshi
