// The check of the ratings file: every line as LoadRatingTable reads it.
#ifndef KANABOSHI_DATA_CHECK_RATING_FILE_CHECK_H_
#define KANABOSHI_DATA_CHECK_RATING_FILE_CHECK_H_

#include <filesystem>

#include "data/check/fault.h"

namespace kanaboshi {

// Adds the faults of the ratings file at `path` to `faults`, in line order.
void CheckRatingFile(const std::filesystem::path& path, DataFaults* faults);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CHECK_RATING_FILE_CHECK_H_
