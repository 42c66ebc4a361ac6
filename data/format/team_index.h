// The teams of a ratings table, found by name.
#ifndef KANABOSHI_DATA_FORMAT_TEAM_INDEX_H_
#define KANABOSHI_DATA_FORMAT_TEAM_INDEX_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "data/format/rating_table.h"
#include "data/format/team_name.h"

namespace kanaboshi {

// The distinct names of a table's slots, each at a place of its own, 0 to
// size() - 1, in the order the slots first hold them: what a tool keeps per
// team it keeps in a vector by place. A table holds 28 names at most, so a
// search from the first serves.
class TeamIndex {
 public:
  explicit TeamIndex(const RatingTable& table);

  // The place of `name`, or nothing when no slot holds it. Names compare
  // whole, byte for byte; an empty slot holds no name, not even the empty one.
  // A name in two slots has one place.
  std::optional<size_t> Find(const TeamName& name) const;

  size_t size() const { return names_.size(); }

 private:
  std::vector<TeamName> names_;  // each once
};

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_FORMAT_TEAM_INDEX_H_
