/*
 * Builds the bytes of the ratings and round card files in memory and writes a given string to
 * disk. The pairings come from HomeTeam() and AwayTeam(), which MatchLine() turns into team names
 * for every round, so those two functions decide who meets whom.
 */
#include "tests/app/data_files.h"

#include <fstream>
#include <stdexcept>

#include "predict/team_pick_list.h"
#include "tests/test_files.h"

namespace kanaboshi::testing {
namespace {

constexpr char kLineEnd[] = "\r\n";

std::string Team(int index) { return std::string(kPickListTeams[static_cast<size_t>(index)]); }

std::string MatchLine(int k, char result) {
  return Team(HomeTeam(k)) + " " + Team(AwayTeam(k)) + " " + result + kLineEnd;
}

}  // namespace

// Matches 0 and 1 take teams 0 v 2 and 1 v 3; from match 2 on it is 4 v 5, 6 v 7, up to 24 v 25,
// so no team plays twice.
int HomeTeam(int k) { return k < 2 ? k : 2 * k; }
int AwayTeam(int k) { return k < 2 ? k + 2 : 2 * k + 1; }

std::string RatingsFile() {
  std::string file;
  for (int i = 0; i < static_cast<int>(kPickListTeams.size()); ++i) {
    const char* base = i == 0 ? "60" : i == 1 ? "10" : "30";
    file += Team(i) + base + " 0" + kLineEnd;
  }
  return file;
}

std::string RoundCardFile(int last_round) {
  std::string file;
  for (int round = 32; round <= last_round; ++round) {
    file += HeaderLine(round);
    file += MatchLine(0, round == 35 ? '0' : '1');
    file += MatchLine(1, '2');
    for (int k = 2; k < 13; ++k) file += MatchLine(k, '1');
    file += PrizeLine(1, "1000000") + PrizeLine(2, "50000") + PrizeLine(3, "5000");
  }
  return file;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace kanaboshi::testing
