/*
 * Adds a round to the round card file or overwrites the results of one already there, and answers
 * the questions a caller asks beforehand. Both writers follow one path: take the exclusive lock,
 * read and check what is on file, then commit a single DataChange. An append turns the pairings
 * into names from the ratings file and numbers the round after the last header. A result change
 * becomes patches of single fields at offsets computed from line numbers. The checks finish before
 * the DataChange is made, so their refusals write nothing.
 */
#include "data/store/round_card_edit.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "data/format/rating_table.h"
#include "data/format/str_to_int.h"
#include "data/format/team_name.h"
#include "data/io/block_reader.h"
#include "data/io/error.h"
#include "data/io/patched_copy.h"
#include "data/store/journaled_change.h"
#include "data/store/round_list.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"
#include "data/text/shift_jis_width.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

std::filesystem::path RoundCardPath(const std::filesystem::path& folder) {
  return folder / f::kFileName;
}

// Home and away sides of a match lie kMatches apart: slots 3 and 16 both give 3 with 13 matches.
size_t MatchOf(size_t slot) { return slot % f::kMatches; }

// The fault of one side, once every side is matched to the teams on file.
CardFault SideFault(const RoundPairings& typed, const CardTeams& teams, size_t slot) {
  if (TrimSpaces(typed[slot]).empty()) return {CardFault::kEmpty, slot};
  // This must come before the loop: two sides without a team would otherwise compare equal and
  // look like a repeated team.
  if (!teams[slot]) return {CardFault::kNotRated, slot};
  for (size_t other = 0; other < teams.size(); ++other) {
    if (other == slot || teams[other] != teams[slot]) continue;
    if (MatchOf(other) == MatchOf(slot)) return {CardFault::kSameSides, slot};
    // The lowest matching slot decides the fault. A team in slots 0, 3 and 16 makes slot 3 a
    // repeat of match 1, although its own match also has the same team twice.
    return {CardFault::kRepeated, slot, MatchOf(other) + 1};
  }
  return {};
}

// The pairings as TeamNames, each exactly a team of the ratings file. A
// refusal tells the slot, so that a caller can point at the name.
RoundPairings CheckedTeamNames(const std::filesystem::path& folder, const RoundPairings& pairings) {
  const RatingTable ratings = LoadRatingTable(folder / rating_format::kFileName);
  CardTeams teams;
  for (size_t i = 0; i < pairings.size(); ++i) {
    const std::optional<TeamName> name = CanonicalTeamName(pairings[i]);
    // A name that has no canonical form matches no rating, so its side stays without a team and is
    // refused below.
    const auto rated = [&](const TeamRating& slot) { return name && slot.name == *name; };
    if (std::any_of(ratings.begin(), ratings.end(), rated)) teams[i] = name;
  }
  // Faults come in match order, not slot order: a fault at slot 13, the away side of match 1, is
  // thrown before one at slot 1.
  for (const CardFault& fault : CheckCardTeams(pairings, teams)) {
    if (fault.kind != CardFault::kNone) throw TeamSlotError(CardFaultText(fault), fault.slot);
  }
  RoundPairings names;
  // The dereference relies on the check above: a side without a team has already made its match
  // faulty and thrown.
  for (size_t i = 0; i < names.size(); ++i) names[i] = std::string(std::string_view(*teams[i]));
  return names;
}

// The number of the round after the last header on file, as ScanLastRound
// finds it; refuses a file that ends in a piece shorter than a line.
int32_t NextRoundNumber(const std::filesystem::path& path) {
  BlockReader reader(path, f::kLineBytes);
  std::optional<std::string> last;
  std::string_view line;
  while (reader.Next(&line)) {
    // The last header in file order counts, even when an earlier one bears a higher number.
    if (auto number_text = f::ParseHeaderLine(line)) last = *number_text;
  }
  std::error_code error;
  const uintmax_t length = std::filesystem::file_size(path, error);
  if (error) throw IoError(error.value());
  // After the loop the block number is the count of whole lines. A file of two lines and 5 bytes
  // leaves a difference of 5, and lines appended after such a piece would start off the line grid.
  const uintmax_t whole = reader.BlockNumber() * f::kLineBytes;
  if (length != whole)
    throw Error(SjisFormat(messages::kRoundEditNotWholeLines, static_cast<size_t>(length - whole)));
  if (!last) return f::kFirstRound;
  const std::optional<int32_t> number = ParseInt32(*last);
  if (!number) throw Error(SjisFormat(messages::kRoundEditLastNumber, last->c_str()));
  // A last round of kLastRound - 1 still gets a successor; one at kLastRound is refused, and the
  // message names the number that would have followed.
  if (*number >= f::kLastRound) throw Error(SjisFormat(messages::kRoundEditPast999, *number + 1));
  return *number + 1;
}

// Builds 17 lines for 13 matches: the header, the matches and three prize lines. Match 1 pairs
// names[0] with names[13].
std::string RoundLines(int32_t round, const RoundPairings& names) {
  std::string lines = f::FormatHeaderLine(round);
  for (size_t k = 0; k < f::kMatches; ++k) {
    lines += f::FormatMatchLine(names[k], names[f::kMatches + k], f::kUndecided);
  }
  for (int prize_class = 1; prize_class <= 3; ++prize_class) {
    lines += f::FormatPrizeLine(prize_class, 0);
  }
  return lines;
}

// Marks and prizes are checked independently, and an absent one passes, since it means that those
// bytes stay as they are.
void CheckResults(const RoundResults& results) {
  if (results.marks &&
      (results.marks->size() != f::kMatches ||
       !std::all_of(results.marks->begin(), results.marks->end(), f::IsResultMark))) {
    throw Error(messages::kRoundEditBadMarks);
  }
  if (results.prizes) {
    for (int32_t yen : *results.prizes) {
      if (yen < 0 || yen > f::kPrizeMax) throw Error(messages::kRoundEditBadPrize);
    }
  }
}

off_t LineOffset(size_t line_number) {
  return static_cast<off_t>((line_number - 1) * f::kLineBytes);
}

// Reads the round's lines as the run does and lists the bytes to change.
class RoundPatches {
 public:
  // Holds a reference to the results, which must outlive this object.
  RoundPatches(int32_t round, const RoundResults& results) : round_(round), results_(results) {}

  // The three steps share one reader and must run in this order, since each goes on at the line
  // where the previous one stopped. The patches are moved out at the end, so an object serves one
  // call.
  std::vector<BytePatch> Find(const std::filesystem::path& path) {
    BlockReader reader(path, f::kLineBytes);
    if (!FindHeader(&reader)) throw Error(SjisFormat(messages::kRoundEditNoRound, round_));
    ReadMatches(&reader);
    ReadPrizes(&reader);
    return std::move(patches_);
  }

 private:
  bool FindHeader(BlockReader* reader) {
    const std::string header = f::HeaderText(round_);
    std::string_view line;
    while (reader->Next(&line)) {
      // The first matching header wins, the same one that ReadRoundsOnFile lists for a number.
      if (line.substr(0, f::kHeaderBytes) == header) return true;
    }
    return false;
  }

  // A line whose bytes change must be a whole line, or the change would land
  // on the wrong bytes.
  void ExpectWholeLine(std::string_view line, size_t number) const {
    if (!line.ends_with(f::kLineEnd))
      throw Error(SjisFormat(messages::kRoundEditShifted, round_, number));
  }

  void ReadMatches(BlockReader* reader) {
    std::string_view line;
    for (size_t k = 0; k < f::kMatches; ++k) {
      if (!reader->Next(&line)) throw Error(SjisFormat(messages::kRoundEditMatchesShort, round_));
      // The line is read even when no marks are given, because the reader has to pass the match
      // lines to reach the prizes.
      if (!results_.marks) continue;
      ExpectWholeLine(line, reader->BlockNumber());
      patches_.push_back({LineOffset(reader->BlockNumber()) + static_cast<off_t>(f::kResultOffset),
                          std::string(1, (*results_.marks)[k])});
    }
  }

  void ReadPrizes(BlockReader* reader) {
    if (!results_.prizes) return;
    std::array<bool, 3> found{};
    std::string_view line;
    // The count is tested before Next, so no line past the limit is read. Lines that are not prize
    // lines use up the limit too.
    for (size_t i = 0; i < f::kPrizeLinesMax && reader->Next(&line); ++i) {
      const std::optional<f::PrizeFields> prize = f::ParsePrizeLine(line);
      if (!prize) continue;
      ExpectWholeLine(line, reader->BlockNumber());
      found[prize->prize_class - 1] = true;
      // Prizes are stored by class from index 0: a line of class 2 takes the second amount.
      patches_.push_back({LineOffset(reader->BlockNumber()) + static_cast<off_t>(f::kPrizeOffset),
                          f::PrizeText((*results_.prizes)[prize->prize_class - 1])});
      // Class 3 ends the search, so lines of classes 1 and 2 count only when they stand before it.
      if (prize->prize_class == 3) break;
    }
    for (int prize_class = 1; prize_class <= 3; ++prize_class) {
      if (!found[prize_class - 1])
        throw Error(SjisFormat(messages::kRoundEditNoPrizeLine, round_, prize_class));
    }
  }

  const int32_t round_;
  const RoundResults& results_;
  std::vector<BytePatch> patches_;
};

// Compares whole rounds, so a change to a team, a mark or a prize field makes the round count as
// gone. It reads under the lock the caller holds instead of asking for the folder's lock a second
// time.
bool StillOnFile(const DataFolderLock& lock, const RoundOnFile& as_read) {
  const std::vector<RoundOnFile> rounds = ReadRoundsOnFile(lock);
  return std::find(rounds.begin(), rounds.end(), as_read) != rounds.end();
}

}  // namespace

std::array<CardFault, f::kMatches> CheckCardTeams(const RoundPairings& typed,
                                                  const CardTeams& teams) {
  std::array<CardFault, f::kMatches> faults;
  for (size_t k = 0; k < f::kMatches; ++k) {
    faults[k] = SideFault(typed, teams, k);
    // The away side is examined only when the home side has no fault, so a match reports one fault
    // at most.
    if (faults[k].kind == CardFault::kNone) faults[k] = SideFault(typed, teams, f::kMatches + k);
  }
  return faults;
}

std::string CardFaultText(const CardFault& fault) {
  switch (fault.kind) {
    case CardFault::kNone:
      return {};
    case CardFault::kEmpty:
      return messages::kCardEntryEmpty;
    case CardFault::kNotRated:
      return messages::kCardEntryNotRated;
    case CardFault::kSameSides:
      return messages::kCardEntrySameSides;
    case CardFault::kRepeated:
      return SjisFormat(messages::kCardEntryRepeated, fault.other_match);
  }
  return {};
}

int32_t AppendRound(const std::filesystem::path& folder, const RoundPairings& pairings,
                    std::optional<int32_t> expected_round) {
  // Taken before anything is read, so that the teams and the round number checked here still hold
  // at the commit.
  const auto lock = LockForChange(folder);
  const RoundPairings names =
      NamingFile(rating_format::kFileName, [&] { return CheckedTeamNames(folder, pairings); });
  const std::filesystem::path path = RoundCardPath(folder);
  const int32_t round = NamingFile(f::kFileName, [&] { return NextRoundNumber(path); });
  // If the caller was told 40 and another writer has added 40 since, round is now 41 and the
  // append is refused.
  if (expected_round && round != *expected_round) throw Error(kChangedSinceRead);
  DataChange change(*lock, SjisFormat(messages::kChangeAppendRound, static_cast<int>(round)));
  // With no patches the new version starts as an exact copy, and the round goes after its last
  // byte.
  change.PatchedCopy(f::kFileName, {}).Append(RoundLines(round, names));
  change.Commit();
  return round;
}

int32_t NextRoundToAppend(const std::filesystem::path& folder, const RoundPairings& pairings) {
  const auto lock = LockForReading(folder);
  // Called for its refusals alone; the names are dropped. The lock ends with this function, so the
  // number returned can go stale, and AppendRound takes it as expected_round to notice that.
  NamingFile(rating_format::kFileName, [&] { CheckedTeamNames(folder, pairings); });
  return NamingFile(f::kFileName, [&] { return NextRoundNumber(RoundCardPath(folder)); });
}

std::optional<int32_t> RoundWithSamePairings(const std::filesystem::path& folder,
                                             const RoundPairings& pairings) {
  // The names as AppendRound would write them.
  RoundPairings names;
  for (size_t i = 0; i < names.size(); ++i) {
    std::optional<TeamName> name = CanonicalTeamName(pairings[i]);
    if (!name) return std::nullopt;  // a name no line of the file can hold
    names[i] = std::move(*name);
  }
  const std::vector<RoundOnFile> rounds = ReadRoundsOnFile(folder);
  // Searches from the end, so the latest of several equal rounds is found. Home and away must both
  // match in order; the same teams with sides swapped are another card.
  const auto same = std::find_if(rounds.rbegin(), rounds.rend(), [&](const RoundOnFile& round) {
    return std::equal(round.home.begin(), round.home.end(), names.begin()) &&
           std::equal(round.away.begin(), round.away.end(), names.begin() + f::kMatches);
  });
  if (same == rounds.rend()) return std::nullopt;
  return same->round;
}

void SetRoundResults(const std::filesystem::path& folder, int32_t round,
                     const RoundResults& results, const RoundOnFile* as_read) {
  // Needs nothing from the folder, so bad input is refused without waiting for the lock.
  CheckResults(results);
  const auto lock = LockForChange(folder);
  // Compared under the same exclusive lock as the commit, so no other writer can change the round
  // between the two.
  if (as_read && !StillOnFile(*lock, *as_read)) throw Error(kChangedSinceRead);
  const std::filesystem::path path = RoundCardPath(folder);
  const std::vector<BytePatch> patches =
      NamingFile(f::kFileName, [&] { return RoundPatches(round, results).Find(path); });
  DataChange change(*lock, SjisFormat(messages::kChangeResults, static_cast<int>(round)));
  change.PatchedCopy(f::kFileName, patches);
  change.Commit();
}

}  // namespace kanaboshi
