// The check of the round card file: the lines as a backtest run reads them,
// from round 32 on, and every line that it never reads.
#ifndef KANABOSHI_DATA_ROUND_CARD_CHECK_H_
#define KANABOSHI_DATA_ROUND_CARD_CHECK_H_

#include <filesystem>

#include "data/data_fault.h"
#include "data/rating_table.h"

namespace kanaboshi {

// Adds the faults of the round card file at `path` to `faults`, in line
// order. Team names are looked up in `ratings`; nullptr skips that check
// (when the ratings file cannot be read).
void CheckRoundCardFile(const std::filesystem::path& path, const RatingTable* ratings,
                        DataFaults* faults);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_ROUND_CARD_CHECK_H_
