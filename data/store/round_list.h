// The rounds of the round card file as the results dialog offers them: each
// round's pairings, result bytes and prizes, read as SetRoundResults finds
// the bytes it rewrites.
// Not RoundCardReader: every header's round in file order, bytes unconverted, not 32, 33... onward.
#ifndef KANABOSHI_DATA_STORE_ROUND_LIST_H_
#define KANABOSHI_DATA_STORE_ROUND_LIST_H_

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/format/round_card_format.h"
#include "data/format/team_name.h"
#include "data/io/folder_lock.h"

namespace kanaboshi {

struct RoundOnFile {
  int32_t round = 0;
  std::array<TeamName, round_card_format::kMatches> home;
  std::array<TeamName, round_card_format::kMatches> away;
  std::string marks;  // the 13 result bytes as written
  // Yen for 13, 12 and 11 correct; nothing for a prize line that is missing
  // or whose field does not convert.
  std::array<std::optional<int32_t>, 3> prizes;
  // The prize fields as written; empty for a prize line that is missing.
  std::array<std::string, 3> prize_fields;

  // Whether every match has a result: no "-" among the marks.
  bool Decided() const;

  // Whether prize `i` (0 for 13 correct) has its line on file but a field
  // that does not convert, so that no amount stands for it.
  bool PrizeUnreadable(size_t i) const;

  bool operator==(const RoundOnFile&) const = default;
};

// Every round of Toto.dat in `folder` that has its 13 match lines, in file
// order: for each number the first header "第%3d回" that bears it, then the
// 13 lines after it and the prize lines among the four after those, up to
// the "3等" line, read under the folder's lock (LockForReading). Throws the
// input/output error.
std::vector<RoundOnFile> ReadRoundsOnFile(const std::filesystem::path& folder);
// The same in the folder of `lock`, which the caller holds already.
std::vector<RoundOnFile> ReadRoundsOnFile(const DataFolderLock& lock);

// The index of the first round of `rounds` that is not decided, or of the
// last round when every one is; nothing for no rounds.
std::optional<size_t> FirstUndecidedRound(const std::vector<RoundOnFile>& rounds);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_STORE_ROUND_LIST_H_
