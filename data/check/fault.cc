/*
 * Gives the faults found by the file checks their printed form and their order. The kind decides
 * the printed name and whether the fault counts as a misreading; the place and message make up the
 * text for the user. The functions keep no state.
 */
#include "data/check/fault.h"

#include <algorithm>

#include "data/text/messages.h"

namespace kanaboshi {

const char* FaultKindName(FaultKind kind) {
  // There is no default case, so a compiler can warn about a kind without a name. A new kind needs
  // a case here, or it prints as "unknown".
  switch (kind) {
    case FaultKind::kUnreadable:
      return "unreadable";
    case FaultKind::kShiftedLine:
      return "shifted_line";
    case FaultKind::kShortTail:
      return "short_tail";
    case FaultKind::kSkippedLine:
      return "skipped_line";
    case FaultKind::kBadNumber:
      return "bad_number";
    case FaultKind::kDuplicateTeam:
      return "duplicate_team";
    case FaultKind::kTooManyLines:
      return "too_many_lines";
    case FaultKind::kBadHeader:
      return "bad_header";
    case FaultKind::kRoundPast999:
      return "round_past_999";
    case FaultKind::kBeforeRound32:
      return "before_round_32";
    case FaultKind::kFirstRound:
      return "first_round";
    case FaultKind::kRoundGap:
      return "round_gap";
    case FaultKind::kRoundOrder:
      return "round_order";
    case FaultKind::kUnreadLines:
      return "unread_lines";
    case FaultKind::kMatchesMissing:
      return "matches_missing";
    case FaultKind::kBadResult:
      return "bad_result";
    case FaultKind::kUnknownTeam:
      return "unknown_team";
    case FaultKind::kTeamTwice:
      return "team_twice";
    case FaultKind::kPrizeMissing:
      return "prize_missing";
    case FaultKind::kPrizeOrder:
      return "prize_order";
    case FaultKind::kBadPrize:
      return "bad_prize";
    case FaultKind::kRoundSwallowed:
      return "round_swallowed";
    case FaultKind::kDecidedAfterUndecided:
      return "decided_after_undecided";
    case FaultKind::kCsvRefused:
      return "csv_refused";
    case FaultKind::kRoundNotOnFile:
      return "round_not_on_file";
    case FaultKind::kTeamNotRated:
      return "team_not_rated";
  }
  return "unknown";
}

bool IsMisreadFault(FaultKind kind) {
  return kind == FaultKind::kUnreadable || kind == FaultKind::kShiftedLine ||
         kind == FaultKind::kBadNumber || kind == FaultKind::kBadResult ||
         kind == FaultKind::kBadPrize || kind == FaultKind::kMatchesMissing;
}

std::string FaultText(const DataFault& fault) {
  // Without this test, a fault with no place would begin with a bare separator.
  if (fault.place.empty()) return fault.message;
  return fault.place + messages::kCheckPlaceSeparator + fault.message;
}

void SortByLine(DataFaults* faults, size_t first) {
  std::stable_sort(faults->begin() + static_cast<ptrdiff_t>(first), faults->end(),
                   [](const DataFault& a, const DataFault& b) { return a.line < b.line; });
}

}  // namespace kanaboshi
