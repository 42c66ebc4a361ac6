/*
 * Runs the ratings check and then the round card check into one fault list, loading the ratings
 * table in between so that the second can look up team names.
 */
#include "data/check/folder_check.h"

#include <optional>

#include "data/check/rating_file_check.h"
#include "data/check/round_card_check.h"
#include "data/format/rating_table.h"
#include "data/format/round_card_format.h"
#include "data/io/error.h"
#include "data/store/journaled_change.h"

namespace kanaboshi {

DataFaults CheckDataFiles(const std::filesystem::path& folder, RoundCardVisitor* rounds) {
  // Held until the return, so both files are read under the same lock.
  const auto lock = LockForReading(folder);
  std::optional<RatingTable> ratings;
  return CheckDataFilesLocked(folder, rounds, &ratings);
}

DataFaults CheckDataFilesLocked(const std::filesystem::path& folder, RoundCardVisitor* rounds,
                                std::optional<RatingTable>* ratings_read) {
  DataFaults faults;
  const std::filesystem::path ratings_path = folder / rating_format::kFileName;
  CheckRatingFile(ratings_path, &faults);
  std::optional<RatingTable>& ratings = *ratings_read;
  try {
    // When loading throws, the optional keeps what the caller passed in, so it should come in
    // empty.
    ratings = LoadRatingTable(ratings_path);
  } catch (const Error&) {
    // Already a fault of the ratings file; the teams go unchecked.
  }
  // A null table turns off only the unknown-team faults; a team that plays twice in a round is
  // still found.
  CheckRoundCardFile(folder / round_card_format::kFileName, ratings ? &*ratings : nullptr, &faults,
                     rounds);
  return faults;
}

}  // namespace kanaboshi
