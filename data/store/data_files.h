// The files of a data folder that one change keeps together: replaced as
// one by the journaled commit, each with its NAME.bak, and kept together in
// every version of history/.
#ifndef KANABOSHI_DATA_STORE_DATA_FILES_H_
#define KANABOSHI_DATA_STORE_DATA_FILES_H_

#include "data/format/rating_format.h"
#include "data/format/round_card_format.h"

namespace kanaboshi {

// UTF-8 CSV files beside the two line files; a folder may lack any of them.
inline constexpr char kLeagueFileName[] = "League.csv";
inline constexpr char kAliasesFileName[] = "Aliases.csv";
inline constexpr char kPoolsFileName[] = "Pools.csv";

struct DataFile {
  const char* name;
  // A version that lacks an optional file restores the folder without it.
  // The line files are the folder's own: a version holds at least one of
  // them, and one it lacks (the folder of a first import) stays.
  bool optional;
};

inline constexpr DataFile kDataFiles[] = {
    {rating_format::kFileName, false},
    {round_card_format::kFileName, false},
    {kLeagueFileName, true},
    {kAliasesFileName, true},
    {kPoolsFileName, true},
};

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_STORE_DATA_FILES_H_
