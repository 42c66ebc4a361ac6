#include "data/csv/csv_export.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>

#include "data/check/folder_check.h"
#include "data/csv/csv_layout.h"
#include "data/csv/csv_writer.h"
#include "data/format/rating_table.h"
#include "data/format/str_to_int.h"
#include "data/format/team_name.h"
#include "data/io/error.h"
#include "data/store/journaled_change.h"
#include "data/text/shift_jis.h"

namespace kanaboshi {
namespace {

namespace f = round_card_format;
namespace csv = csv_layout;

// Team names as CSV fields, each converted and quoted once: a file repeats
// a few dozen names thousands of times.
class TeamFields {
 public:
  const std::string& operator()(std::string_view name) {
    auto [found, added] = fields_.try_emplace(TeamName(name));
    if (added) found->second = CsvTextField(SjisToUtf8(TeamNameText(name)));
    return found->second;
  }

 private:
  std::map<TeamName, std::string> fields_;
};

DecimalField Number(std::string_view text) { return DecimalField(*ParseInt32(text)); }

// The three CSV files, the rounds written as the check of the data files
// reads them: one pass over Toto.dat. Nothing is put in place before the
// check ends, and an error of writing waits for it too, so that a file the
// run would misread is refused with its faults first, as if the check had
// run alone.
class CsvExport final : public RoundCardVisitor {
 public:
  explicit CsvExport(const std::filesystem::path& out) {
    Write([&] { files_.emplace(out); });
    Write([&] { Headers(); });
  }

  void Round(int32_t round) override {
    round_ = round;
    match_ = 0;
    prizes_.fill(0);
  }

  // Results other than the four marks are refused, so the mark is the text.
  void Match(const f::MatchFields& match) override {
    Write([&] {
      files_->rounds.Row({DecimalField(round_), DecimalField(++match_), names_(match.home),
                          names_(match.away), std::string_view(&match.result, 1)});
    });
  }

  // A prize that does not convert is refused.
  void Prize(const f::PrizeFields& prize) override {
    prizes_[prize.prize_class - 1] = ParseInt32(prize.amount).value_or(0);
  }

  void RoundEnd() override {
    Write([&] {
      files_->prizes.Row({DecimalField(round_), DecimalField(prizes_[0]), DecimalField(prizes_[1]),
                          DecimalField(prizes_[2])});
    });
  }

  // Adds the ratings and puts the three files in place together; throws the
  // first error of writing, which leaves every old file as it was.
  void Finish(const RatingTable& ratings) {
    if (failure_) std::rethrow_exception(failure_);
    for (const TeamRating& slot : ratings) {
      if (slot.name.empty()) break;
      files_->ratings.Row({names_(slot.name), Number(slot.base_points), Number(slot.home_points)});
    }
    CsvWriter* const set[] = {&files_->ratings, &files_->rounds, &files_->prizes};
    CommitCsvFiles(set);
  }

 private:
  struct Files {
    explicit Files(const std::filesystem::path& out)
        : ratings(out / csv::kRatingsFile),
          rounds(out / csv::kRoundsFile),
          prizes(out / csv::kPrizesFile) {}
    CsvWriter ratings, rounds, prizes;
  };

  void Headers() {
    const auto& a = csv::kRatingsColumns;
    const auto& r = csv::kRoundsColumns;
    const auto& p = csv::kPrizesColumns;
    files_->ratings.Row({a[0], a[1], a[2]});
    files_->rounds.Row({r[0], r[1], r[2], r[3], r[4]});
    files_->prizes.Row({p[0], p[1], p[2], p[3]});
  }

  // Runs `write` unless an earlier write failed; keeps its error for Finish.
  template <typename Writing>
  void Write(Writing write) {
    if (failure_) return;
    try {
      write();
    } catch (const Error&) {
      failure_ = std::current_exception();
    }
  }

  std::optional<Files> files_;
  std::exception_ptr failure_;
  TeamFields names_;
  int32_t round_ = 0;
  int32_t match_ = 0;
  std::array<int32_t, 3> prizes_{};
};

}  // namespace

DataFaults ExportCsv(const std::filesystem::path& folder, const std::filesystem::path& out) {
  // One read lock, and the ratings as the check read them: the three files
  // come from one version of the data folder.
  const auto lock = LockForReading(folder);
  CsvExport files(out);
  std::optional<RatingTable> ratings;
  DataFaults faults = CheckDataFilesLocked(folder, &files, &ratings);
  std::erase_if(faults, [](const DataFault& fault) { return !IsMisreadFault(fault.kind); });
  if (!faults.empty()) return faults;
  // A ratings file that cannot be read is a misread fault above.
  files.Finish(ratings.value());
  return {};
}

}  // namespace kanaboshi
