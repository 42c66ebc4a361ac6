// Changing and reading Pools.csv in a data folder, under its lock.
#ifndef KANABOSHI_DATA_CSV_POOLS_EDIT_H_
#define KANABOSHI_DATA_CSV_POOLS_EDIT_H_

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "data/csv/pools_csv.h"
#include "data/io/folder_lock.h"

namespace kanaboshi {

// Pools.csv's rounds in `folder`, read under LockForReading; with `lock`,
// under that one, which the caller holds. None when the folder has no
// Pools.csv. Throws ReadPoolsFile's refusals.
std::vector<PoolsRound> LoadPoolsRounds(const std::filesystem::path& folder);
std::vector<PoolsRound> LoadPoolsRounds(const DataFolderLock& lock);

// Runs `edit` on the row of `round` in Pools.csv (a row without values when
// it has none, placed in round order) and commits the file through the
// journaled commit. Refuses a round that Toto.dat does not hold, and a
// Pools.csv that cannot be read; after any error the files are as they were.
void EditPoolsRound(const std::filesystem::path& folder, int32_t round,
                    const std::function<void(PoolsRound*)>& edit);

// Writes `row` over its round's row as EditPoolsRound does, for a form that
// showed that row as `as_read` (a round without a row: one that holds only
// the round): refuses with kChangedSinceRead when the row on file is no
// longer that, so that another writer's values are not lost unseen.
void ReplacePoolsRound(const std::filesystem::path& folder, const PoolsRound& as_read,
                       const PoolsRound& row);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CSV_POOLS_EDIT_H_
