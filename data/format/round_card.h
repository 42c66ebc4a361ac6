// The round card file: finding the last round, and reading rounds in order.
// Not ReadRoundsOnFile: the run seeks 32, 33... forward only and converts what it reads.
#ifndef KANABOSHI_DATA_FORMAT_ROUND_CARD_H_
#define KANABOSHI_DATA_FORMAT_ROUND_CARD_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "data/format/round_card_format.h"
#include "data/format/team_name.h"
#include "data/io/block_reader.h"

namespace kanaboshi {

// What scoring a round needs: its number, results and prizes.
struct RoundFigures {
  int32_t round = 0;                                        // 0 until a round is read
  std::array<int32_t, round_card_format::kMatches> result;  // 1, 0, 2, or 99 undecided
  int32_t first_prize = 0;                                  // 13 correct
  int32_t second_prize = 0;                                 // 12 correct
  int32_t third_prize = 0;                                  // 11 correct

  // What every read starts from: round 0, results 99, prizes 0.
  RoundFigures() { Clear(); }
  void Clear();
};

// The 13 home or the 13 away names of a round, in match order.
using MatchNames = std::array<TeamName, round_card_format::kMatches>;

// One round as read from the file, match k at index k of each array.
struct RoundCard : RoundFigures {
  MatchNames home;  // empty for a match line that the file ended before
  MatchNames away;

  // The card that every read starts from: round 0, empty names, results 99,
  // prizes 0.
  void Clear();
};

// Returns bytes 3-5 of the last line on file that begins with "第", or nothing
// when no line does. Throws the input/output error.
std::optional<std::string> ScanLastRound(const LineSource& source);

// Walks the file forward, round by round; never goes back.
class RoundCardReader {
 public:
  // Opens the file; throws the input/output error.
  explicit RoundCardReader(const LineSource& source);

  // Reads on to the header of round `n` ("第%3d回") and returns its three
  // number characters, or nothing at the end of the file.
  std::optional<std::string> FindRound(int32_t n);

  // Clears `card`, then reads the 13 match lines and the prize lines after a
  // found header into it, with the number of the round found, so that a round
  // cut short by the end of the file leaves the fields it lacks cleared, never
  // another round's. Throws the conversion error for a result or prize that
  // does not convert.
  void ReadRound(RoundCard* card);

 private:
  BlockReader reader_;
  int32_t found_round_ = 0;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_FORMAT_ROUND_CARD_H_
