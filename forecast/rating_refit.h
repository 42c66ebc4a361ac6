// Refitting the ratings from the decided matches on file.
//
// The rule, from the 90-minute results of rounds N to M:
//   points: 3 for a win, 1 for a draw, 0 for a loss;
//   base = 30 x points per match over all its matches, rounded half up (one
//     point per match is worth 30, so the margins 0, 3, 10, 20 and 30 of the
//     five levels stand for 0, 0.1, 0.33, 0.67 and 1 point per match);
//   home bonus = 15 x (points per home match - points per away match),
//     rounded half up, kept within 0 to 15; unchanged for a team without a
//     home or without an away match in the range.
// A team without a decided match in the range keeps its line; names and slot
// order never change.
#ifndef KANABOSHI_FORECAST_RATING_REFIT_H_
#define KANABOSHI_FORECAST_RATING_REFIT_H_

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/format/rating_table.h"
#include "data/format/round_card.h"
#include "data/io/folder_lock.h"
#include "data/io/line_source.h"

namespace kanaboshi {

// One slot of the ratings table, before and after.
struct RefitSlot {
  std::string name;      // TeamName as on file
  std::string old_base;  // the two number texts as on file
  std::string old_home;
  std::optional<int32_t> new_base;  // nothing: the field stays
  std::optional<int32_t> new_home;
  int32_t home_matches = 0;  // decided matches in the range
  int32_t away_matches = 0;

  bool operator==(const RefitSlot&) const = default;
};

struct Refit {
  int32_t from = 0;  // the rounds whose matches count
  int32_t to = 0;
  int64_t matches = 0;  // decided matches in the range, of any team
  // The filled slots, in file order; not named "slots", which Qt takes as a
  // keyword in the window that shows them.
  std::vector<RefitSlot> teams;
};

// The points and decided matches of each team over a set of rounds, kept as
// rounds join and leave the set, so that a walk over the rounds refits from a
// moving range without counting it again.
class TeamTallies {
 public:
  void AddRound(const RoundCard& card) { Change(card, +1); }
  void RemoveRound(const RoundCard& card) { Change(card, -1); }

  bool empty() const { return tallies_.empty(); }

  // Each slot of `table` with the numbers the rule gives from these rounds;
  // the numbers a team keeps stay as their text.
  RatingTable RefitTable(const RatingTable& table) const;

  // The slot's new numbers and its counts of matches, into `slot`.
  void Refit(RefitSlot* slot) const;

 private:
  struct Tally {
    int64_t home_points = 0;
    int64_t home_matches = 0;
    int64_t away_points = 0;
    int64_t away_matches = 0;
  };
  void Change(const RoundCard& card, int64_t step);

  std::map<TeamName, Tally> tallies_;
};

// The rounds `from` on, up to `to` when given, as the run finds them: each
// number in turn until one is not found.
std::vector<RoundCard> ReadRoundCards(const LineSource& source, int32_t from,
                                      std::optional<int32_t> to = std::nullopt);

// Computes new numbers for the ratings in `folder` from the rounds `from`
// (default 32) to `to` (default: the last round whose 13 matches all have a
// result), read as the run reads them. Writes nothing. Throws an Error with
// its reason when the range is not within 32 to 999 or holds no decided
// match, and the errors of reading the files. Reads under the folder's lock
// (LockForReading); with `lock`, under that one, which the caller holds.
Refit RefitRatings(const std::filesystem::path& folder, std::optional<int32_t> from,
                   std::optional<int32_t> to);
Refit RefitRatings(const DataFolderLock& lock, std::optional<int32_t> from,
                   std::optional<int32_t> to);

// RefitRatings and the write of its new numbers into Kanaboshi.dat, both
// under the folder's lock, so that they rest on the files as they are.
Refit RefitAndWriteRatings(const std::filesystem::path& folder, std::optional<int32_t> from,
                           std::optional<int32_t> to);

// Writes the new numbers of `refit` into Kanaboshi.dat in `folder`, in place,
// under the folder's lock. Refuses with kChangedSinceRead, changing
// nothing, when the files do not give the same refit for its rounds: the
// numbers would rest on results or ratings that another writer changed.
void WriteRefit(const std::filesystem::path& folder, const Refit& refit);

}  // namespace kanaboshi

#endif  // KANABOSHI_FORECAST_RATING_REFIT_H_
