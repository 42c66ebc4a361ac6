// The check of the round card file: the lines as a backtest run reads them,
// from round 32 on, and every line that it never reads.
#ifndef KANABOSHI_DATA_CHECK_ROUND_CARD_CHECK_H_
#define KANABOSHI_DATA_CHECK_ROUND_CARD_CHECK_H_

#include <cstdint>
#include <filesystem>

#include "data/check/fault.h"
#include "data/format/rating_table.h"
#include "data/format/round_card_format.h"

namespace kanaboshi {

// What the run reads of the round card file, in its order: each round it
// finds, that round's 13 match lines, then its prize lines. Lets a tool that
// needs what the run reads take it from the check's own pass over the file.
class RoundCardVisitor {
 public:
  virtual void Round(int32_t round) = 0;
  virtual void Match(const round_card_format::MatchFields& match) = 0;
  virtual void Prize(const round_card_format::PrizeFields& prize) = 0;
  // After the prize lines; not reached for a round cut short in its matches.
  virtual void RoundEnd() = 0;

 protected:
  ~RoundCardVisitor() = default;
};

// Adds the faults of the round card file at `path` to `faults`, in line
// order. Team names are looked up in `ratings`; nullptr skips that check
// (when the ratings file cannot be read). `visitor`, unless nullptr, is told
// what the run reads, up to the end of the file or the first shifted line.
void CheckRoundCardFile(const std::filesystem::path& path, const RatingTable* ratings,
                        DataFaults* faults, RoundCardVisitor* visitor = nullptr);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CHECK_ROUND_CARD_CHECK_H_
