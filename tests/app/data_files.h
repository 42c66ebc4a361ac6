// Small ratings and round card files for the window's tests, built as the
// bytes the program reads.
#ifndef KANABOSHI_TESTS_APP_DATA_FILES_H_
#define KANABOSHI_TESTS_APP_DATA_FILES_H_

#include <string>

namespace kanaboshi::testing {

// 28 teams of kPickListTeams. Team 0 rates 60, team 1 rates 10, the others
// 30, with no home points; so in every round of RoundCardFile() match 1
// (team 0 at home) is a home win by 30 points, match 2 (team 1 at home) an
// away win by 20 and the other 11 matches even.
std::string RatingsFile();

// Rounds 32 to `last_round`, all decided, each with the same 13 pairings of
// teams 0 to 25 (HomeTeam, AwayTeam; teams 26 and 27 play in none). Match 2
// ends "2", match 1 "1" except in round 35, where it ends "0"; the others end
// "1". Prizes: 1,000,000, 50,000 and 5,000 yen.
std::string RoundCardFile(int last_round);

// The team index of the home and away side of match `k` (0-12).
int HomeTeam(int k);
int AwayTeam(int k);

// Writes `bytes` to `path`, replacing what was there.
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace kanaboshi::testing

#endif  // KANABOSHI_TESTS_APP_DATA_FILES_H_
