// What a check of the two data files finds: where, what kind, and what the
// program will do because of it.
#ifndef KANABOSHI_DATA_CHECK_FAULT_H_
#define KANABOSHI_DATA_CHECK_FAULT_H_

#include <cstddef>
#include <string>
#include <vector>

namespace kanaboshi {

enum class FaultKind {
  kUnreadable,             // the file cannot be opened or read
  kShiftedLine,            // a block that does not end in CR LF
  kShortTail,              // a piece shorter than a block at the end
  kSkippedLine,            // ratings: a line that begins with a space
  kBadNumber,              // ratings: a number that does not convert
  kDuplicateTeam,          // ratings: a name on two lines
  kTooManyLines,           // ratings: lines past the 28th slot
  kBadHeader,              // a "第" line not in the form "第%3d回"
  kRoundPast999,           // a round number wider than its field
  kBeforeRound32,          // rounds before 32
  kFirstRound,             // no round 32 where the rounds begin
  kRoundGap,               // a round the run looks for and never finds
  kRoundOrder,             // a round passed over: repeated or out of order
  kUnreadLines,            // lines outside every round
  kMatchesMissing,         // the file ends within a round's matches
  kBadResult,              // a result other than 1, 0, 2, "-"
  kUnknownTeam,            // a team that no ratings slot names
  kTeamTwice,              // a team twice in one round
  kPrizeMissing,           // a prize line the run does not find
  kPrizeOrder,             // prize lines not in the order 1, 2, 3
  kBadPrize,               // a prize that does not convert
  kRoundSwallowed,         // a header taken as a line of the round before
  kDecidedAfterUndecided,  // results after the round where the run stops
  kCsvRefused,             // a CSV file: a row or field refused
  kRoundNotOnFile,         // a CSV file: a round that Toto.dat does not hold
  kTeamNotRated,           // League.csv, a note: a team the ratings file lacks
};

// The kind's name as the command line prints it: "shifted_line", ...
const char* FaultKindName(FaultKind kind);

// Whether the run misreads a file with this fault or fails on it: a shifted
// line, a number, result or prize that does not convert (or a result digit
// that is none of the three), a round cut short, a file it cannot read.
bool IsMisreadFault(FaultKind kind);

struct DataFault {
  std::string file;  // "Kanaboshi.dat", "Toto.dat", "League.csv", "Aliases.csv", "Pools.csv"
  size_t line = 0;   // 1-based block or CSV row number; 0 for the file as a whole
  FaultKind kind = FaultKind::kUnreadable;
  std::string message;  // Shift-JIS
  // Shift-JIS: in the round card file, the round and line that `line` is
  // ("第40回 2等"); in a CSV file the column ("1 列目（date）"); empty in
  // the ratings file and for a file as a whole.
  std::string place{};
};

using DataFaults = std::vector<DataFault>;

// What a user reads of a fault: its place, a separator and its message, or
// the message alone without a place. Shift-JIS.
std::string FaultText(const DataFault& fault);

// Orders one file's faults by line, keeping the order of faults on a line.
void SortByLine(DataFaults* faults, size_t first);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CHECK_FAULT_H_
