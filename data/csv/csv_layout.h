// The three CSV files that the data files are exported to and imported from.
//
//   ratings.csv  team,base,home_bonus         one row per ratings slot, in
//                                              file order; the team without
//                                              its filling spaces
//   rounds.csv   round,match,home,away,result  13 rows per round from 32 on;
//                                              result 1, 0, 2 or -
//   prizes.csv   round,first,second,third      one row per round, in yen
#ifndef KANABOSHI_DATA_CSV_CSV_LAYOUT_H_
#define KANABOSHI_DATA_CSV_CSV_LAYOUT_H_

#include <string_view>
#include <vector>

namespace kanaboshi::csv_layout {

inline constexpr char kRatingsFile[] = "ratings.csv";
inline constexpr char kRoundsFile[] = "rounds.csv";
inline constexpr char kPrizesFile[] = "prizes.csv";

inline const std::vector<std::string_view> kRatingsColumns = {"team", "base", "home_bonus"};
inline const std::vector<std::string_view> kRoundsColumns = {"round", "match", "home", "away",
                                                             "result"};
inline const std::vector<std::string_view> kPrizesColumns = {"round", "first", "second", "third"};

}  // namespace kanaboshi::csv_layout

#endif  // KANABOSHI_DATA_CSV_CSV_LAYOUT_H_
