// The round card file: finding the last round, and reading rounds in order.
#ifndef KANABOSHI_DATA_ROUND_CARD_H_
#define KANABOSHI_DATA_ROUND_CARD_H_

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "data/block_reader.h"
#include "data/round_card_format.h"

namespace kanaboshi {

struct MatchCard {
  std::string home;  // TeamName, 6 Shift-JIS bytes
  std::string away;
  int32_t result = round_card_format::kUndecidedResult;  // 1, 0, 2, or 99
};

// One round as read from the file. A default RoundCard is the cleared card
// that every read starts from: empty names, results 99, prizes 0.
struct RoundCard {
  std::array<MatchCard, round_card_format::kMatches> matches;
  int32_t first_prize = 0;   // 13 correct
  int32_t second_prize = 0;  // 12 correct
  int32_t third_prize = 0;   // 11 correct
};

// Returns bytes 3-5 of the last line on file that begins with "第", or nothing
// when no line does. Throws the input/output error.
std::optional<std::string> ScanLastRound(const std::filesystem::path& path);

// Walks the file forward, round by round; never goes back.
class RoundCardReader {
 public:
  // Opens the file; throws the input/output error.
  explicit RoundCardReader(const std::filesystem::path& path);

  // Reads on to the header of round `n` ("第%3d回") and returns its three
  // number characters, or nothing at the end of the file.
  std::optional<std::string> FindRound(int32_t n);

  // Reads the 13 match lines and the prize lines after a found header into a
  // cleared card. Lines cut short by the end of the file leave their fields
  // cleared. Throws the conversion error for a result or prize that does not
  // convert.
  RoundCard ReadRound();

 private:
  BlockReader reader_;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_ROUND_CARD_H_
