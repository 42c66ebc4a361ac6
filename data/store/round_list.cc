/*
 * Loads the round card file as lines and builds one record for each round number whose first
 * header has a full set of match lines after it. The prize lines are then sought in a short window
 * behind the matches. Results and prize fields are kept as written, so that a later change can
 * compare a record with the file and refuse when they differ.
 */
#include "data/store/round_list.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "data/format/str_to_int.h"
#include "data/io/block_reader.h"
#include "data/store/journaled_change.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

// The whole file as lines; the file is a few hundred kilobytes at most, and a
// header may be looked up again from any line.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  BlockReader reader(path, f::kLineBytes);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.Next(&line)) lines.emplace_back(line);
  return lines;
}

void ReadPrizes(const std::vector<std::string>& lines, size_t first, RoundOnFile* round) {
  // The window is cut at the end of the file; when the last match line is also the last line, the
  // loop does not run.
  for (size_t i = first; i < std::min(lines.size(), first + f::kPrizeLinesMax); ++i) {
    const std::optional<f::PrizeFields> prize = f::ParsePrizeLine(lines[i]);
    if (!prize) continue;
    const auto index = static_cast<size_t>(prize->prize_class - 1);
    round->prizes[index] = ParseInt32(prize->amount);
    // The text is kept even when the conversion above fails; this is how an unreadable prize is
    // told from a missing one.
    round->prize_fields[index] = prize->amount;
    if (prize->prize_class == 3) return;
  }
}

}  // namespace

bool RoundOnFile::Decided() const { return marks.find(f::kUndecided) == std::string::npos; }

bool RoundOnFile::PrizeUnreadable(size_t i) const { return !prize_fields[i].empty() && !prizes[i]; }

std::vector<RoundOnFile> ReadRoundsOnFile(const DataFolderLock& lock) {
  const std::filesystem::path& folder = lock.folder();
  const std::vector<std::string> lines = ReadLines(folder / f::kFileName);
  std::vector<RoundOnFile> rounds;
  std::set<int32_t> seen;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::optional<int32_t> number = f::HeaderRound(lines[i]);
    // A repeated number is skipped, since SetRoundResults changes the first round that bears it.
    if (!number || !seen.insert(*number).second) continue;
    // The last match line is at i + kMatches and must exist: with 20 lines and 13 matches, a
    // header at index 6 is taken, one at 7 is not.
    if (i + f::kMatches >= lines.size()) continue;
    RoundOnFile round;
    round.round = *number;
    for (size_t k = 0; k < f::kMatches; ++k) {
      const f::MatchFields match = f::ParseMatchLine(lines[i + 1 + k]);
      round.home[k] = TeamName(match.home);
      round.away[k] = TeamName(match.away);
      round.marks += match.result;
    }
    ReadPrizes(lines, i + 1 + f::kMatches, &round);
    rounds.push_back(std::move(round));
  }
  return rounds;
}

std::vector<RoundOnFile> ReadRoundsOnFile(const std::filesystem::path& folder) {
  // The temporary lock is held until the read has returned.
  return ReadRoundsOnFile(*LockForReading(folder));
}

std::optional<size_t> FirstUndecidedRound(const std::vector<RoundOnFile>& rounds) {
  // Without this return, size() - 1 below would wrap around for an empty list. Three decided
  // rounds give index 2.
  if (rounds.empty()) return std::nullopt;
  for (size_t i = 0; i < rounds.size(); ++i) {
    if (!rounds[i].Decided()) return i;
  }
  return rounds.size() - 1;
}

}  // namespace kanaboshi
