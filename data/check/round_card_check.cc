#include "data/check/round_card_check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/check/line_file_walk.h"
#include "data/check/round_card_place.h"
#include "data/format/round_card_format.h"
#include "data/format/str_to_int.h"
#include "data/format/team_index.h"
#include "data/format/team_name.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;

// "第" and four digits or more before "回": a round past 999 as "第%d回"
// writes it, wider than the field.
bool IsWideHeader(std::string_view line) {
  std::string_view rest = line.substr(f::kDai.size());
  size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  return digits > f::kNumberBytes && rest.substr(digits).starts_with(f::kKai);
}

// A byte shown in a message: itself when printable ASCII, else its value.
std::string ByteText(char byte) {
  if (byte > ' ' && byte < 0x7F) return std::string(1, byte);
  return SjisFormat("0x%02X", static_cast<unsigned char>(byte));
}

// Follows the run through the file line by line: FindRound from round 32
// on, then ReadRound's 13 match lines and up to four prize lines.
class RoundCardCheck {
 public:
  RoundCardCheck(const RatingTable* ratings, DataFaults* faults, RoundCardVisitor* visitor)
      : faults_(faults),
        visitor_(visitor),
        check_teams_(ratings != nullptr),
        teams_(ratings != nullptr ? *ratings : RatingTable{}),
        known_lines_(teams_.size()) {}

  void Line(std::string_view line, size_t number) {
    switch (phase_) {
      case Phase::kSeeking:
        Seek(line, number);
        break;
      case Phase::kMatches:
        Match(line, number);
        break;
      case Phase::kPrizes:
        Prize(line, number);
        break;
    }
  }

  void FileEnd() {
    switch (phase_) {
      case Phase::kSeeking:
        EndUnread();
        ReportNeverFound();
        break;
      case Phase::kMatches:
        Add(header_line_, FaultKind::kMatchesMissing,
            SjisFormat(messages::kRoundCheckCutShort, expected_, match_ + 1));
        break;
      case Phase::kPrizes:
        EndPrizes();
        break;
    }
  }

 private:
  enum class Phase { kSeeking, kMatches, kPrizes };
  struct PassedHeader {
    size_t line;
    int32_t round;
  };
  struct OtherTeam {
    TeamName name;
    size_t line;
  };

  void Add(size_t line, FaultKind kind, std::string message) {
    faults_->push_back({f::kFileName, line, kind, std::move(message)});
  }

  void Seek(std::string_view line, size_t number) {
    if (line.substr(0, f::kHeaderBytes) == expected_header_) {
      FoundRound(number);
      return;
    }
    if (!f::ParseHeaderLine(line)) {
      if (!in_passed_round_ && unread_count_++ == 0) unread_start_ = number;
      return;
    }
    EndUnread();
    in_passed_round_ = true;
    const std::optional<int32_t> round = f::HeaderRound(line);
    if (!round) {
      Add(number, IsWideHeader(line) ? FaultKind::kRoundPast999 : FaultKind::kBadHeader,
          IsWideHeader(line) ? messages::kRoundCheckPast999 : messages::kRoundCheckBadHeader);
    } else if (*round < f::kFirstRound) {
      if (!reported_before_32_)
        Add(number, FaultKind::kBeforeRound32, SjisFormat(messages::kRoundCheckBefore32, *round));
      reported_before_32_ = true;
    } else if (*round < expected_) {
      Add(number, FaultKind::kRoundOrder, SjisFormat(messages::kRoundCheckRepeated, *round));
    } else {
      passed_.push_back({number, *round});  // out of order or after a gap: known later
    }
  }

  void FoundRound(size_t number) {
    EndUnread();
    for (const PassedHeader& passed : passed_) {
      Add(passed.line, FaultKind::kRoundOrder,
          SjisFormat(messages::kRoundCheckAhead, passed.round, expected_));
    }
    passed_.clear();
    in_passed_round_ = false;
    phase_ = Phase::kMatches;
    if (visitor_ != nullptr) visitor_->Round(expected_);
    header_line_ = number;
    match_ = 0;
    round_decided_ = false;
  }

  void Match(std::string_view line, size_t number) {
    const f::MatchFields fields = f::ParseMatchLine(line);
    if (visitor_ != nullptr) visitor_->Match(fields);
    CheckResult(fields.result, number);
    CheckTeam(fields.home, number);
    CheckTeam(fields.away, number);
    if (match_ == 0 && fields.result == f::kUndecided && !stop_round_) stop_round_ = expected_;
    round_decided_ |= fields.result != f::kUndecided;
    if (++match_ < f::kMatches) return;
    if (stop_round_ && *stop_round_ != expected_ && round_decided_) {
      Add(header_line_, FaultKind::kDecidedAfterUndecided,
          SjisFormat(messages::kRoundCheckAfterUndecided, *stop_round_));
    }
    std::fill(known_lines_.begin(), known_lines_.end(), 0);
    other_teams_.clear();
    phase_ = Phase::kPrizes;
    prize_lines_ = 0;
    prize_line_of_.fill(0);
    first_prize_line_ = number + 1;
  }

  void CheckResult(char result, size_t number) {
    if (f::IsResultMark(result)) return;
    if (f::ResultValue(result)) {
      Add(number, FaultKind::kBadResult,
          SjisFormat(messages::kRoundCheckResultDigit, result, result));
    } else {
      Add(number, FaultKind::kBadResult,
          SjisFormat(messages::kRoundCheckResultText, ByteText(result).c_str()));
    }
  }

  void CheckTeam(std::string_view name, size_t number) {
    const std::optional<size_t> place = teams_.Find(TeamName(name));
    if (!place) {
      if (check_teams_) {
        const std::string text(TeamNameText(name));
        Add(number, FaultKind::kUnknownTeam,
            SjisFormat(messages::kRoundCheckUnknownTeam, text.c_str()));
      }
      CheckOtherTeamTwice(name, number);
      return;
    }
    // A team of the table: its place in the index marks it for this round.
    if (known_lines_[*place] != 0) TeamTwice(name, number, known_lines_[*place]);
    known_lines_[*place] = number;
  }

  void CheckOtherTeamTwice(std::string_view name, size_t number) {
    const auto earlier = std::ranges::find(other_teams_, name, &OtherTeam::name);
    if (earlier != other_teams_.end()) TeamTwice(name, number, earlier->line);
    other_teams_.push_back({TeamName(name), number});
  }

  void TeamTwice(std::string_view name, size_t number, size_t earlier_line) {
    const std::string text(TeamNameText(name));
    Add(number, FaultKind::kTeamTwice,
        SjisFormat(messages::kRoundCheckTeamTwice, text.c_str(), earlier_line));
  }

  void Prize(std::string_view line, size_t number) {
    ++prize_lines_;
    if (const std::optional<f::PrizeFields> prize = f::ParsePrizeLine(line)) {
      if (visitor_ != nullptr) visitor_->Prize(*prize);
      if (!ParseInt32(prize->amount)) {
        Add(number, FaultKind::kBadPrize,
            SjisFormat(messages::kRoundCheckBadPrize, std::string(prize->amount).c_str()));
      }
      // 3等 ends the prize lines, so only 2等 can stand before 1等.
      if (prize->prize_class == 1 && prize_line_of_[1] != 0) {
        Add(number, FaultKind::kPrizeOrder, SjisFormat(messages::kRoundCheckPrizeOrder, 1, 2));
      }
      prize_line_of_[prize->prize_class - 1] = number;
      if (prize->prize_class == 3) {
        EndPrizes();
        return;
      }
    } else if (f::ParseHeaderLine(line)) {
      Add(number, FaultKind::kRoundSwallowed, messages::kRoundCheckSwallowed);
      if (const std::optional<int32_t> round = f::HeaderRound(line)) swallowed_.insert(*round);
    }
    if (prize_lines_ == f::kPrizeLinesMax) EndPrizes();
  }

  void EndPrizes() {
    for (int prize_class = 1; prize_class <= 2; ++prize_class) {
      if (prize_line_of_[prize_class - 1] == 0) {
        Add(first_prize_line_, FaultKind::kPrizeMissing,
            SjisFormat(messages::kRoundCheckPrizeMissing, expected_, prize_class, prize_class));
      }
    }
    if (prize_line_of_[2] == 0) {
      Add(first_prize_line_, FaultKind::kPrizeMissing,
          SjisFormat(messages::kRoundCheckThirdPrizeMissing, expected_));
    }
    phase_ = Phase::kSeeking;
    if (visitor_ != nullptr) visitor_->RoundEnd();
    expected_header_ = f::HeaderText(++expected_);
  }

  void EndUnread() {
    if (unread_count_ > 0)
      Add(unread_start_, FaultKind::kUnreadLines,
          SjisFormat(messages::kRoundCheckUnread, unread_count_));
    unread_count_ = 0;
  }

  // At the end of the file the run is still looking for `expected_`: the
  // rounds it passed over on the way are never read.
  void ReportNeverFound() {
    if (passed_.empty() || swallowed_.contains(expected_)) return;
    if (expected_ == f::kFirstRound) {
      Add(passed_.front().line, FaultKind::kFirstRound, messages::kRoundCheckNo32);
    } else {
      Add(passed_.front().line, FaultKind::kRoundGap,
          SjisFormat(messages::kRoundCheckGap, expected_ - 1, expected_));
    }
  }

  DataFaults* faults_;
  RoundCardVisitor* visitor_;
  const bool check_teams_;
  const TeamIndex teams_;  // empty without a ratings table

  Phase phase_ = Phase::kSeeking;
  int32_t expected_ = f::kFirstRound;  // the round the run looks for or reads
  std::string expected_header_ = f::HeaderText(f::kFirstRound);

  // Seeking: lines outside every round, and headers passed over.
  size_t unread_start_ = 0;
  size_t unread_count_ = 0;
  bool in_passed_round_ = false;  // lines after a passed header are its own
  bool reported_before_32_ = false;
  std::vector<PassedHeader> passed_;
  std::set<int32_t> swallowed_;

  // Reading a round.
  size_t header_line_ = 0;
  size_t match_ = 0;
  // The line where each team of the table plays in this round, 0 if none,
  // by place in teams_; and the other teams of this round with their lines.
  std::vector<size_t> known_lines_;
  std::vector<OtherTeam> other_teams_;
  bool round_decided_ = false;
  std::optional<int32_t> stop_round_;  // the first round whose match 1 is undecided
  size_t prize_lines_ = 0;
  size_t first_prize_line_ = 0;
  std::array<size_t, 3> prize_line_of_{};  // line of each class, 0 when not met
};

}  // namespace

void CheckRoundCardFile(const std::filesystem::path& path, const RatingTable* ratings,
                        DataFaults* faults, RoundCardVisitor* visitor) {
  const size_t first = faults->size();
  RoundCardCheck check(ratings, faults, visitor);
  RoundCardPlaces places;
  const WalkEnd end = WalkLineFile(
      path, f::kFileName, f::kLineBytes, {messages::kRoundCheckShifted, messages::kRoundCheckTail},
      [&](std::string_view line, size_t number) {
        places.See(line, number);
        check.Line(line, number);
        return true;
      },
      faults);
  if (end == WalkEnd::kFileEnd) check.FileEnd();
  SortByLine(faults, first);
  for (size_t i = first; i < faults->size(); ++i) {
    DataFault& fault = (*faults)[i];
    if (fault.line > 0) fault.place = places.Name(fault.line);
  }
}

}  // namespace kanaboshi
