/*
 * Checks the ratings file in a single pass, with the walk handing each well-formed line to a
 * checker object. The object counts the slots used and remembers where each name last stood, which
 * is how it notices surplus lines and duplicates. Faults come out in line order, so no sorting is
 * needed.
 */
#include "data/check/rating_file_check.h"

#include <map>
#include <string>

#include "data/check/line_file_walk.h"
#include "data/format/rating_format.h"
#include "data/format/str_to_int.h"
#include "data/format/team_name.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

namespace f = rating_format;

class RatingFileCheck {
 public:
  explicit RatingFileCheck(DataFaults* faults) : faults_(faults) {}

  // Checks one line; false once the 28 slots are filled and a 29th line comes.
  bool Line(std::string_view line, size_t number) {
    // Tested before the slot count: a skipped line takes no slot, and after the 28th slot it
    // neither counts as surplus nor ends the walk.
    if (f::IsSkippedLine(line)) {
      Add(number, FaultKind::kSkippedLine, messages::kRatingCheckSkipped);
      return true;
    }
    if (slots_ == f::kSlots) {
      Add(number, FaultKind::kTooManyLines, messages::kRatingCheckTooMany);
      return false;
    }
    ++slots_;
    const f::RatingFields fields = f::ParseRatingLine(line);
    CheckNumber(fields.base_points, messages::kRatingCheckBadBase, number);
    CheckNumber(fields.home_points, messages::kRatingCheckBadHome, number);
    CheckName(fields.name, number);
    return true;
  }

 private:
  void Add(size_t number, FaultKind kind, std::string message) {
    faults_->push_back({f::kFileName, number, kind, std::move(message)});
  }

  void CheckNumber(std::string_view text, const char* message, size_t number) {
    if (!ParseInt32(text))
      Add(number, FaultKind::kBadNumber, SjisFormat(message, std::string(text).c_str()));
  }

  void CheckName(std::string_view name, size_t number) {
    // Inserts the name only when it is new; otherwise `earlier` points to the entry already there.
    auto [earlier, added] = lines_.try_emplace(std::string(name), number);
    if (added) return;
    const std::string text(TeamNameText(name));
    Add(number, FaultKind::kDuplicateTeam,
        SjisFormat(messages::kRatingCheckDuplicate, text.c_str(), earlier->second,
                   earlier->second));
    earlier->second = number;
  }

  DataFaults* faults_;
  size_t slots_ = 0;
  std::map<std::string, size_t> lines_;  // each name's last line so far
};

}  // namespace

// The walk's end is ignored because the checker has nothing pending once the lines stop.
void CheckRatingFile(const std::filesystem::path& path, DataFaults* faults) {
  RatingFileCheck check(faults);
  WalkLineFile(
      path, f::kFileName, f::kLineBytes,
      {messages::kRatingCheckShifted, messages::kRatingCheckTail},
      [&](std::string_view line, size_t number) { return check.Line(line, number); }, faults);
}

}  // namespace kanaboshi
