/*
 * Appends a round to the round card file, or overwrites single fields of a round already there,
 * without rewriting the lines in between. Both writers take the folder's lock first, then read and
 * check, and build a DataChange only once nothing is left to refuse; Commit comes last. The append
 * path turns team names into their file form and derives the next number from the last header. The
 * results path walks the file once and collects byte patches at computed offsets. The two query
 * functions share these helpers but take no lock, so their answers can be out of date by the time
 * of a write.
 */
#include "data/round_card_edit.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "data/block_reader.h"
#include "data/data_change.h"
#include "data/error.h"
#include "data/patched_copy.h"
#include "data/rating_table.h"
#include "data/round_list.h"
#include "data/sjis_format.h"
#include "data/str_to_int.h"
#include "data/team_name.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

// 第%d回の組み合わせの登録
constexpr char kAppendChange[] =
    "\x91\xE6%d\x89\xF1\x82\xCC\x91\x67\x82\xDD\x8D\x87\x82\xED\x82\xB9\x82\xCC\x93\x6F"
    "\x98\x5E";
// 第%d回の結果と払戻金
constexpr char kResultsChange[] =
    "\x91\xE6%d\x89\xF1\x82\xCC\x8C\x8B\x89\xCA\x82\xC6\x95\xA5\x96\xDF\x8B\xE0";
// チーム名「%s」は 6 バイトに収まりません
constexpr char kNameTooLong[] =
    "\x83\x60\x81\x5B\x83\x80\x96\xBC\x81\x75%s\x81\x76\x82\xCD 6 "
    "\x83\x6F\x83\x43\x83\x67\x82\xC9\x8E\xFB\x82\xDC\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
// チーム「%s」は Kanaboshi.dat にありません
constexpr char kNotRated[] =
    "\x83\x60\x81\x5B\x83\x80\x81\x75%s\x81\x76\x82\xCD Kanaboshi.dat "
    "\x82\xC9\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
// チーム「%s」が二度出ています
constexpr char kTwice[] =
    "\x83\x60\x81\x5B\x83\x80\x81\x75%"
    "s\x81\x76\x82\xAA\x93\xF1\x93\x78\x8F\x6F\x82\xC4\x82\xA2\x82\xDC\x82\xB7";
// 次の回は第%d回で、999 を超えるため追加できません
constexpr char kPast999[] =
    "\x8E\x9F\x82\xCC\x89\xF1\x82\xCD\x91\xE6%d\x89\xF1\x82\xC5\x81\x41"
    "999 "
    "\x82\xF0\x92\xB4\x82\xA6\x82\xE9\x82\xBD\x82\xDF\x92\xC7\x89\xC1\x82\xC5\x82\xAB\x82\xDC\x82"
    "\xB9\x82\xF1";
// Toto.dat の終わりに 17 バイトに満たない %zu
// バイトがあり、追加する回がずれて読まれます。先にファイルを直してください
constexpr char kNotWholeLines[] =
    "Toto.dat \x82\xCC\x8F\x49\x82\xED\x82\xE8\x82\xC9 17 "
    "\x83\x6F\x83\x43\x83\x67\x82\xC9\x96\x9E\x82\xBD\x82\xC8\x82\xA2 %zu "
    "\x83\x6F\x83\x43\x83\x67\x82\xAA\x82\xA0\x82\xE8\x81\x41\x92\xC7\x89\xC1\x82\xB7\x82\xE9\x89"
    "\xF1\x82\xAA\x82\xB8\x82\xEA\x82\xC4\x93\xC7\x82\xDC\x82\xEA\x82\xDC\x82\xB7\x81\x42\x90\xE6"
    "\x82\xC9\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x92\xBC\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82"
    "\xB3\x82\xA2";
// 最後の回の見出しの番号「%s」は数値に直せません
constexpr char kLastNumber[] =
    "\x8D\xC5\x8C\xE3\x82\xCC\x89\xF1\x82\xCC\x8C\xA9\x8F\x6F\x82\xB5\x82\xCC\x94\xD4\x8D\x86\x81"
    "\x75%"
    "s\x81\x76\x82\xCD\x90\x94\x92\x6C\x82\xC9\x92\xBC\x82\xB9\x82\xDC\x82\xB9\x82\xF1";
// 結果は 1、0、2、- の 13 文字です
constexpr char kBadMarks[] =
    "\x8C\x8B\x89\xCA\x82\xCD 1\x81\x41"
    "0\x81\x41"
    "2\x81\x41- \x82\xCC 13 \x95\xB6\x8E\x9A\x82\xC5\x82\xB7";
// 払戻金は 0 から 999999999 円までです
constexpr char kBadPrize[] =
    "\x95\xA5\x96\xDF\x8B\xE0\x82\xCD 0 \x82\xA9\x82\xE7 999999999 "
    "\x89\x7E\x82\xDC\x82\xC5\x82\xC5\x82\xB7";
// 第%d回は Toto.dat にありません
constexpr char kNoRound[] =
    "\x91\xE6%d\x89\xF1\x82\xCD Toto.dat \x82\xC9\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
// 第%d回の試合の行が 13 ありません
constexpr char kMatchesShort[] =
    "\x91\xE6%d\x89\xF1\x82\xCC\x8E\x8E\x8D\x87\x82\xCC\x8D\x73\x82\xAA 13 "
    "\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
// 第%d回の%d等の行がありません
constexpr char kNoPrizeLine[] =
    "\x91\xE6%d\x89\xF1\x82\xCC%"
    "d\x93\x99\x82\xCC\x8D\x73\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
// 第%d回の %zu 行が 17 バイトの行になっていません
constexpr char kShifted[] =
    "\x91\xE6%d\x89\xF1\x82\xCC %zu \x8D\x73\x82\xAA 17 "
    "\x83\x6F\x83\x43\x83\x67\x82\xCC\x8D\x73\x82\xC9\x82\xC8\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82"
    "\xB9\x82\xF1";

std::filesystem::path RoundCardPath(const std::filesystem::path& folder) {
  return folder / f::kFileName;
}

// The pairings as TeamNames; every team in the ratings table, none twice.
// A refusal tells the slot, so that a caller can point at the name.
RoundPairings CheckedTeamNames(const std::filesystem::path& folder, const RoundPairings& pairings) {
  // Lengths are checked for all the slots before the ratings are loaded, so a name too long in
  // slot 20 is reported ahead of an unrated team in slot 3.
  RoundPairings names;
  for (size_t i = 0; i < names.size(); ++i) {
    std::optional<std::string> name = CanonicalTeamName(pairings[i]);
    if (!name) throw TeamSlotError(SjisFormat(kNameTooLong, pairings[i].c_str()), i);
    names[i] = std::move(*name);
  }
  const RatingTable ratings = LoadRatingTable(folder / rating_format::kFileName);
  std::set<std::string> seen;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string text(TeamNameText(names[i]));
    // Both sides of this comparison have to be in TeamName form; the raw text of a team box may
    // lack the filling and would then match no rating slot.
    const bool rated = std::any_of(ratings.begin(), ratings.end(),
                                   [&](const TeamRating& slot) { return slot.name == names[i]; });
    if (!rated) throw TeamSlotError(SjisFormat(kNotRated, text.c_str()), i);
    // The slot thrown is that of the second appearance: a team in slots 2 and 15 is refused with
    // 15. Inputs that differ only until they are filled up to a TeamName count as the same team.
    if (!seen.insert(names[i]).second) throw TeamSlotError(SjisFormat(kTwice, text.c_str()), i);
  }
  return names;
}

// The number of the round after the last header on file, as ScanLastRound
// finds it; refuses a file that ends in a piece shorter than a line.
int32_t NextRoundNumber(const std::filesystem::path& path) {
  BlockReader reader(path, f::kLineBytes);
  std::optional<std::string> last;
  std::string_view line;
  while (reader.Next(&line)) {
    // The last line that begins with the header mark wins, not the highest number: headers 50 and
    // then 40 lead to 41. The text is copied into a string so that it does not depend on the
    // reader's line after the next read.
    if (auto number_text = f::ParseHeaderLine(line)) last = *number_text;
  }
  std::error_code error;
  const uintmax_t length = std::filesystem::file_size(path, error);
  if (error) throw IoError(error.value());
  // Lines are cut by position alone, so text added after a partial line would be read shifted. A
  // file of 1705 bytes has 100 whole lines, 1700 bytes, and is refused with 5 left over.
  const uintmax_t whole = reader.BlockNumber() * f::kLineBytes;
  if (length != whole) throw Error(SjisFormat(kNotWholeLines, static_cast<size_t>(length - whole)));
  if (!last) return f::kFirstRound;
  const std::optional<int32_t> number = ParseInt32(*last);
  if (!number) throw Error(SjisFormat(kLastNumber, last->c_str()));
  // A last round of 998 still gives 999; 999 is refused because 1000 needs four characters and
  // would make the header longer than its line.
  if (*number >= f::kLastRound) throw Error(SjisFormat(kPast999, *number + 1));
  return *number + 1;
}

// Gives 17 lines of 17 bytes, 289 in all: the header, 13 matches and 3 prizes. Match k pairs slot
// k with slot 13 + k, so the first match takes slots 0 and 13. Class 3 must come last, because the
// readers stop looking for prizes there.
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

// Each part is optional and is checked only when present; marks that are present but empty are
// refused for their length. The prize range matters for the patch: a tenth character would run
// over the byte behind the nine-byte field.
void CheckResults(const RoundResults& results) {
  if (results.marks &&
      (results.marks->size() != f::kMatches ||
       !std::all_of(results.marks->begin(), results.marks->end(), f::IsResultMark))) {
    throw Error(kBadMarks);
  }
  if (results.prizes) {
    for (int32_t yen : *results.prizes) {
      if (yen < 0 || yen > f::kPrizeMax) throw Error(kBadPrize);
    }
  }
}

off_t LineOffset(size_t line_number) {
  return static_cast<off_t>((line_number - 1) * f::kLineBytes);
}

// Reads the round's lines as the run does and lists the bytes to change.
class RoundPatches {
 public:
  // Keeps a reference to `results`, which must outlive this object.
  RoundPatches(int32_t round, const RoundResults& results) : round_(round), results_(results) {}

  // The three steps share one reader and each goes on where the one before stopped, so their order
  // is that of the file. Nothing is written here; a throw at any step drops the patches found so
  // far. The list is moved out at the end, so an object serves one call.
  std::vector<BytePatch> Find(const std::filesystem::path& path) {
    BlockReader reader(path, f::kLineBytes);
    if (!FindHeader(&reader)) throw Error(SjisFormat(kNoRound, round_));
    ReadMatches(&reader);
    ReadPrizes(&reader);
    return std::move(patches_);
  }

 private:
  // Compares all seven header bytes, padding included, so round 32 is found only with a space
  // before its digits. The first match ends the search, and the reader is left at the round's
  // first match line.
  bool FindHeader(BlockReader* reader) {
    const std::string header = f::HeaderText(round_);
    std::string_view line;
    while (reader->Next(&line)) {
      if (line.substr(0, f::kHeaderBytes) == header) return true;
    }
    return false;
  }

  // A line whose bytes change must be a whole line, or the change would land
  // on the wrong bytes.
  void ExpectWholeLine(std::string_view line, size_t number) const {
    if (!line.ends_with(f::kLineEnd)) throw Error(SjisFormat(kShifted, round_, number));
  }

  void ReadMatches(BlockReader* reader) {
    std::string_view line;
    for (size_t k = 0; k < f::kMatches; ++k) {
      if (!reader->Next(&line)) throw Error(SjisFormat(kMatchesShort, round_));
      // The line is read even when no marks are to be set, because the reader has to pass all 13
      // match lines to reach the prizes. A round cut short is therefore refused for a change of
      // prizes alone as well.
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
    // The count is tested before Next, so no fifth line is read. Lines of another kind among the
    // four are passed over and need not end in CR LF, as they are not changed.
    for (size_t i = 0; i < f::kPrizeLinesMax && reader->Next(&line); ++i) {
      const std::optional<f::PrizeFields> prize = f::ParsePrizeLine(line);
      if (!prize) continue;
      ExpectWholeLine(line, reader->BlockNumber());
      found[prize->prize_class - 1] = true;
      // The new text fills all nine bytes, so no digit of a longer old prize stays behind: 500 is
      // written as six spaces and three digits. If a class stands twice before the class 3 line,
      // both lines get the patch.
      patches_.push_back({LineOffset(reader->BlockNumber()) + static_cast<off_t>(f::kPrizeOffset),
                          f::PrizeText((*results_.prizes)[prize->prize_class - 1])});
      if (prize->prize_class == 3) break;
    }
    // A missing class refuses the whole change, so marks are not written without the prizes given
    // along with them.
    for (int prize_class = 1; prize_class <= 3; ++prize_class) {
      if (!found[prize_class - 1]) throw Error(SjisFormat(kNoPrizeLine, round_, prize_class));
    }
  }

  const int32_t round_;
  const RoundResults& results_;
  std::vector<BytePatch> patches_;
};

// Looks for an equal round anywhere in the file, not at a remembered place. SetRoundResults calls
// it with the lock held, so that the answer still holds when the patches are made.
bool StillOnFile(const std::filesystem::path& folder, const RoundOnFile& as_read) {
  const std::vector<RoundOnFile> rounds = ReadRoundsOnFile(folder);
  return std::find(rounds.begin(), rounds.end(), as_read) != rounds.end();
}

}  // namespace

int32_t AppendRound(const std::filesystem::path& folder, const RoundPairings& pairings,
                    std::optional<int32_t> expected_round) {
  // Held until the function returns, so the number found below stays the next one for any writer
  // that takes the same lock.
  const auto lock = LockForChange(folder);
  const RoundPairings names =
      NamingFile(rating_format::kFileName, [&] { return CheckedTeamNames(folder, pairings); });
  const std::filesystem::path path = RoundCardPath(folder);
  const int32_t round = NamingFile(f::kFileName, [&] { return NextRoundNumber(path); });
  if (expected_round && round != *expected_round) throw Error(kChangedSinceRead);
  DataChange change(*lock, SjisFormat(kAppendChange, static_cast<int>(round)));
  // The patch list is empty because the lines already on file stay as they are; the new round only
  // goes behind them.
  change.PatchedCopy(f::kFileName, {}).Append(RoundLines(round, names));
  change.Commit();
  return round;
}

int32_t NextRoundToAppend(const std::filesystem::path& folder, const RoundPairings& pairings) {
  RecoverDataFolder(folder);
  // Called only for its refusals; the names it returns are dropped. A caller can hand the number
  // returned here to AppendRound as `expected_round` to catch a round added in between.
  NamingFile(rating_format::kFileName, [&] { CheckedTeamNames(folder, pairings); });
  return NamingFile(f::kFileName, [&] { return NextRoundNumber(RoundCardPath(folder)); });
}

std::optional<int32_t> RoundWithSamePairings(const std::filesystem::path& folder,
                                             const RoundPairings& pairings) {
  // The names as AppendRound would write them.
  RoundPairings names;
  for (size_t i = 0; i < names.size(); ++i) {
    std::optional<std::string> name = CanonicalTeamName(pairings[i]);
    if (!name) return std::nullopt;  // a name no line of the file can hold
    names[i] = std::move(*name);
  }
  const std::vector<RoundOnFile> rounds = ReadRoundsOnFile(folder);
  // Searches from the end so that the latest of several equal rounds is returned. Order counts:
  // the same matches listed in another order, or with home and away swapped, are not the same
  // pairings.
  const auto same = std::find_if(rounds.rbegin(), rounds.rend(), [&](const RoundOnFile& round) {
    return std::equal(round.home.begin(), round.home.end(), names.begin()) &&
           std::equal(round.away.begin(), round.away.end(), names.begin() + f::kMatches);
  });
  if (same == rounds.rend()) return std::nullopt;
  return same->round;
}

void SetRoundResults(const std::filesystem::path& folder, int32_t round,
                     const RoundResults& results, const RoundOnFile* as_read) {
  // Needs nothing from the folder, so bad input is refused before the lock is taken.
  CheckResults(results);
  const auto lock = LockForChange(folder);
  if (as_read && !StillOnFile(folder, *as_read)) throw Error(kChangedSinceRead);
  const std::filesystem::path path = RoundCardPath(folder);
  // The offsets are found under the same lock that covers the commit; an earlier reading could
  // point at the wrong bytes.
  const std::vector<BytePatch> patches =
      NamingFile(f::kFileName, [&] { return RoundPatches(round, results).Find(path); });
  DataChange change(*lock, SjisFormat(kResultsChange, static_cast<int>(round)));
  change.PatchedCopy(f::kFileName, patches);
  change.Commit();
}

}  // namespace kanaboshi
