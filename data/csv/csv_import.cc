/*
 * Builds new versions of both data files from the three CSV files within one DataChange, and
 * commits them only when every row has passed. Ratings are converted row by row. Rounds and prizes
 * are read in step: the last match row of a round pulls in one prize row, and then the round's
 * lines go out together. A refusal is thrown as an exception from wherever it is found, so it
 * leaves ImportCsv before the commit.
 */
#include "data/csv/csv_import.h"

#include <charconv>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "data/csv/csv_layout.h"
#include "data/csv/csv_reader.h"
#include "data/csv/csv_team_name.h"
#include "data/format/rating_format.h"
#include "data/format/round_card_format.h"
#include "data/format/team_name.h"
#include "data/store/journaled_change.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

namespace csv = csv_layout;
namespace rf = rating_format;
namespace cf = round_card_format;

// A decimal integer and nothing else ("-" allowed in front).
std::optional<int32_t> ParseDecimal(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end is compared too: "12a" is
  // refused rather than read as 12. A leading space or "+" and a number that overflows are refused
  // as well, while "007" gives 7.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// One CSV file being read, with what its refusals need to name a field.
class CsvInput {
 public:
  // Keeps a reference to `columns`, which must outlive this object; the layout's vectors do, as
  // they live for the whole program.
  CsvInput(const std::filesystem::path& in, const char* name,
           const std::vector<std::string_view>& columns)
      : reader_(in / name, name), columns_(columns) {
    reader_.ReadHeader(columns_);
  }

  // The field count is checked here, so Field() can index any layout column unchecked. At the end
  // of the file row_ keeps the last row, which RowError() can still name.
  bool Next() {
    if (!reader_.Next(&row_)) return false;
    ExpectCsvFields(reader_, row_, columns_);
    return true;
  }

  const std::string& Field(size_t column) const { return row_.fields[column]; }
  const std::string& name() const { return reader_.name(); }

  Error FieldError(size_t column, std::string_view reason) const {
    return CsvFieldError(reader_.name(), row_.number, column + 1, columns_[column], reason);
  }
  Error RowError(std::string_view reason) const {
    return CsvRowError(reader_.name(), row_.number, reason);
  }

  // Both bounds are allowed. Text that is no integer, an overflow and a value out of range all get
  // the same `reason`.
  int32_t Integer(size_t column, int32_t low, int32_t high, const char* reason) const {
    const std::optional<int32_t> value = ParseDecimal(Field(column));
    if (!value || *value < low || *value > high) throw FieldError(column, reason);
    return *value;
  }

 private:
  CsvReader reader_;
  const std::vector<std::string_view>& columns_;
  CsvRow row_;
};

// Team names as TeamNames, each converted once: a file repeats a few dozen
// names thousands of times.
class TeamNames {
 public:
  // The TeamName of the field, or the reason it has none.
  const TeamName& operator()(const CsvInput& input, size_t column) {
    const std::string& text = input.Field(column);
    if (const auto found = names_.find(text); found != names_.end()) return found->second;
    std::variant<std::string, const char*> name = TeamNameFromCsv(text);
    if (const char** reason = std::get_if<const char*>(&name))
      throw input.FieldError(column, *reason);
    // Only accepted names are stored; a refused one throws above. References into an unordered_map
    // survive later insertions, so a caller may hold one name while it looks up the next.
    return names_.emplace(text, TeamName(std::get<std::string>(name))).first->second;
  }

 private:
  std::unordered_map<std::string, TeamName> names_;  // by the field's text
};

void ImportRatings(const std::filesystem::path& in, SafeFileWriter* out) {
  CsvInput input(in, csv::kRatingsFile, csv::kRatingsColumns);
  TeamNames names;
  size_t teams = 0;
  while (input.Next()) {
    // Compares before it counts: with 28 slots, the 28th row sees 27 and passes, the 29th sees 28
    // and is refused.
    if (teams++ == rf::kSlots) throw input.RowError(messages::kImportTooManyTeams);
    const TeamName& name = names(input, 0);
    // A line that begins with a space takes no slot: the team would vanish.
    if (std::string_view(name).front() == ' ')
      throw input.FieldError(0, messages::kImportLeadingSpace);
    const int32_t base = input.Integer(1, rf::kPointsMin, rf::kPointsMax, messages::kImportPoints);
    const int32_t home = input.Integer(2, rf::kPointsMin, rf::kPointsMax, messages::kImportPoints);
    out->Append(rf::FormatRatingLine(name, rf::PointsText(base), rf::PointsText(home)));
  }
}

// Reads rounds.csv and prizes.csv side by side, one round at a time.
class RoundsImport {
 public:
  RoundsImport(const std::filesystem::path& in, SafeFileWriter* out)
      : rounds_(in, csv::kRoundsFile, csv::kRoundsColumns),
        prizes_(in, csv::kPrizesFile, csv::kPrizesColumns),
        out_(out) {}

  void Run() {
    while (rounds_.Next()) MatchRow();
    // PrizeRow() sets match_ back to 0 after a whole round, so anything above 0 here means that
    // the file ended inside a round.
    if (match_ > 0) throw rounds_.RowError(SjisFormat(messages::kImportMatchCount, round_, match_));
    if (prizes_.Next()) throw prizes_.RowError(messages::kImportExtraPrizeRow);
  }

 private:
  void MatchRow() {
    const int32_t round =
        rounds_.Integer(0, cf::kFirstRound, cf::kLastRound, messages::kImportRoundRange);
    // Tested before the sequence check below, so that a round cut short is reported with its own
    // number and match count, not as a wrong round in the row that follows.
    if (match_ > 0 && round != round_) {
      throw rounds_.RowError(SjisFormat(messages::kImportMatchCount, round_, match_));
    }
    if (match_ == 0) {
      // Between rounds round_ is already the next one expected, so a gap, a repeat or a first
      // round other than kFirstRound is refused.
      if (round != round_)
        throw rounds_.FieldError(0, SjisFormat(messages::kImportRoundSequence, round_));
      cf::AppendHeaderLine(round_, &lines_);
    }
    // An empty optional equals no number, so text that is not an integer is refused here too.
    // After four matches only 5 passes.
    if (ParseDecimal(rounds_.Field(1)) != static_cast<int32_t>(match_ + 1)) {
      throw rounds_.FieldError(1, SjisFormat(messages::kImportMatchNumber, match_ + 1));
    }
    const TeamName& home = names_(rounds_, 2);
    const TeamName& away = names_(rounds_, 3);
    const std::string_view result = rounds_.Field(4);
    // The size is tested first, so an empty field never reaches result[0].
    if (result.size() != 1 || !cf::IsResultMark(result[0]))
      throw rounds_.FieldError(4, messages::kImportResult);
    cf::AppendMatchLine(home, away, result[0], &lines_);
    if (++match_ == cf::kMatches) PrizeRow();
  }

  void PrizeRow() {
    if (!prizes_.Next())
      throw Error(SjisFormat(messages::kImportNoPrizeRow, prizes_.name().c_str(), round_));
    if (ParseDecimal(prizes_.Field(0)) != round_) {
      throw prizes_.FieldError(0, SjisFormat(messages::kImportRoundSequence, round_));
    }
    // The class doubles as the column index, since column 0 holds the round and columns 1 to 3 the
    // prizes.
    for (int prize_class = 1; prize_class <= 3; ++prize_class) {
      const int32_t yen = prizes_.Integer(prize_class, 0, cf::kPrizeMax, messages::kImportPrize);
      cf::AppendPrizeLine(prize_class, yen, &lines_);
    }
    out_->Append(lines_);
    lines_.clear();
    // Zero tells MatchRow() that the next row opens a round and needs a header line, and tells
    // Run() that no round is left open.
    match_ = 0;
    ++round_;
  }

  CsvInput rounds_;
  CsvInput prizes_;
  SafeFileWriter* out_;
  std::string lines_;  // the round's lines, written when it is whole
  TeamNames names_;
  int32_t round_ = cf::kFirstRound;  // the round being read, or the next one
  size_t match_ = 0;                 // its matches read so far
};

}  // namespace

void ImportCsv(const std::filesystem::path& in, const std::filesystem::path& folder,
               const std::function<void(CommitStep)>& after_step) {
  const auto lock = LockForChange(folder);
  DataChange change(*lock, messages::kChangeCsvImport);
  ImportRatings(in, &change.NewVersion(rf::kFileName));
  RoundsImport(in, &change.NewVersion(cf::kFileName)).Run();
  change.Commit(after_step);
}

}  // namespace kanaboshi
