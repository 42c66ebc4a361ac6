/*
 * Reads and rewrites Pools.csv as a whole file under the data folder's lock. An edit loads the
 * full list of rows, hands one of them to the caller's function and commits the new text of the
 * file through a DataChange. Replacing a row is such an edit, with a comparison run first inside
 * that function. As writing starts after the function returns, an exception thrown by it leaves
 * the file as it was.
 */
#include "data/csv/pools_edit.h"

#include <algorithm>

#include "data/io/error.h"
#include "data/store/journaled_change.h"
#include "data/store/round_list.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

std::vector<PoolsRound> ReadPoolsIfAny(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / pools_csv::kFileName;
  std::error_code error;
  // Absent counts as no rows just when the test itself succeeded. If it fails, the read goes ahead
  // and may throw; taking that case for an empty file would let the next edit overwrite existing
  // rows.
  if (!std::filesystem::exists(path, error) && !error) return {};
  return ReadPoolsFile(path);
}

void ExpectRoundOnFile(const DataFolderLock& lock, int32_t round) {
  const std::vector<RoundOnFile> rounds = ReadRoundsOnFile(lock);
  if (std::ranges::none_of(rounds, [round](const RoundOnFile& r) { return r.round == round; }))
    throw Error(SjisFormat(messages::kPoolsRoundNotOnFile, static_cast<int>(round)));
}

}  // namespace

std::vector<PoolsRound> LoadPoolsRounds(const std::filesystem::path& folder) {
  // The temporary lock lives to the end of this full expression, so it is held for the whole read.
  return LoadPoolsRounds(*LockForReading(folder));
}

std::vector<PoolsRound> LoadPoolsRounds(const DataFolderLock& lock) {
  return ReadPoolsIfAny(lock.folder());
}

void EditPoolsRound(const std::filesystem::path& folder, int32_t round,
                    const std::function<void(PoolsRound*)>& edit) {
  // Held from before the read to after the commit, so that the rows edited are those still on
  // file.
  const auto lock = LockForChange(folder);
  ExpectRoundOnFile(*lock, round);
  std::vector<PoolsRound> rounds = ReadPoolsIfAny(folder);
  // The binary search relies on the strictly rising order that ReadPoolsFile enforces. With rounds
  // 5 and 8 on file, round 7 goes in before 8 and the order holds.
  auto place = std::ranges::lower_bound(rounds, round, {}, &PoolsRound::round);
  if (place == rounds.end() || place->round != round) {
    PoolsRound added;
    added.round = round;
    place = rounds.insert(place, added);
  }
  edit(&*place);
  DataChange change(*lock, SjisFormat(messages::kChangePools, static_cast<int>(round)));
  change.NewVersion(pools_csv::kFileName).Append(PoolsCsvText(rounds));
  change.Commit();
}

void ReplacePoolsRound(const std::filesystem::path& folder, const PoolsRound& as_read,
                       const PoolsRound& row) {
  EditPoolsRound(folder, row.round, [&](PoolsRound* on_file) {
    if (*on_file != as_read) throw Error(messages::kChangedSinceRead);
    *on_file = row;
  });
}

}  // namespace kanaboshi
