/*
 * Reads, writes and checks the CSV of rounds with their dates, yen amounts and vote shares.
 * Reading stops at the first fault with an Error, while checking runs the same row parser and
 * collects faults, going on to the next row where it can. Shares are kept as whole hundredths of a
 * percent, so sums and comparisons are exact. An empty optional field stands for an absent value
 * in both directions, and rounds must ascend through the file.
 */
#include "data/csv/pools_csv.h"

#include <algorithm>
#include <charconv>

#include "data/csv/csv_writer.h"
#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

namespace cf = round_card_format;

// More sales than any round has had by far, and small enough that sums of
// them never overflow.
constexpr int64_t kYenMax = 1'000'000'000'000'000;
// A row may be longer than the layout by a few fields, so that a row one
// field too long is refused as such rather than at the reader's bound.
constexpr size_t kFieldsMax = pools_csv::kColumnCount + 4;

// Indices into a row's fields; they have to keep the order of the first five names in
// pools_csv::Columns().
enum Column : size_t { kRound, kDate, kSales, kCarryover, kCap };

// m1_1, m1_0, m1_2, ..., m13_2: the shares of 1, 0 and 2 of each match.
std::vector<std::string> ShareColumnNames() {
  std::vector<std::string> names;
  for (size_t match = 1; match <= cf::kMatches; ++match)
    for (const char* outcome : {"1", "0", "2"})
      names.push_back("m" + std::to_string(match) + "_" + outcome);
  return names;
}

// Takes a column counted from 0, as the fields are indexed, and counts it from 1 for the message.
Error FieldError(const CsvReader& reader, const CsvRow& row, size_t column,
                 std::string_view reason) {
  return CsvFieldError(reader.name(), row.number, column + 1, pools_csv::Columns()[column], reason);
}

// A match has all three shares or none: three empty fields mean no shares, and one or two empty
// fields are refused at the first empty one.
std::optional<MatchShares> MatchSharesAt(const CsvReader& reader, const CsvRow& row, size_t match) {
  const size_t first = pools_csv::kFirstShareColumn + 3 * match;
  const bool all_empty =
      row.fields[first].empty() && row.fields[first + 1].empty() && row.fields[first + 2].empty();
  if (all_empty) return std::nullopt;
  MatchShares shares{};
  for (size_t k = 0; k < 3; ++k) {
    const std::string& text = row.fields[first + k];
    if (text.empty()) throw FieldError(reader, row, first + k, messages::kPoolsSharesPartial);
    const std::optional<int32_t> share = ParseShare(text);
    if (!share) throw FieldError(reader, row, first + k, messages::kPoolsBadShare);
    shares[k] = *share;
  }
  if (!SharesAddUp(shares)) {
    const std::string sum = ShareText(shares[0] + shares[1] + shares[2]);
    // The sum belongs to no single field, so the fault is placed at the last of the three.
    throw FieldError(reader, row, first + 2,
                     SjisFormat(messages::kPoolsSharesSum, match + 1, sum.c_str()));
  }
  return shares;
}

std::optional<int64_t> YenAt(const CsvReader& reader, const CsvRow& row, size_t column) {
  std::optional<int64_t> yen;
  if (!ParsePoolsYen(row.fields[column], &yen))
    throw FieldError(reader, row, column, messages::kPoolsBadYen);
  return yen;
}

std::string OptionalYenText(const std::optional<int64_t>& yen) {
  return yen ? std::string(DecimalField(*yen)) : std::string();
}

// Reads the rows of the file one by one, each after the round before it.
class PoolsRowReader {
 public:
  explicit PoolsRowReader(const std::filesystem::path& path)
      : reader_(path, pools_csv::kFileName, kFieldsMax) {}

  void ReadHeader() { reader_.ReadHeader(pools_csv::Columns()); }
  bool Next() { return reader_.Next(&row_); }
  PoolsRound Parse() const { return ParsePoolsRow(reader_, row_); }

  // Throws unless `round` comes after every round read before it.
  void ExpectAfterLast(const PoolsRound& round) {
    // A refused round leaves last_round_ as it was. When checking goes on after 5, 9, 7, 8, both 7
    // and 8 are faults, as each is compared with 9. An equal round is refused too, which rules out
    // duplicates.
    if (round.round <= last_round_) {
      throw FieldError(reader_, row_, kRound,
                       SjisFormat(messages::kPoolsRoundOrder, static_cast<int>(last_round_)));
    }
    last_round_ = round.round;
  }

  Error FieldAt(size_t column, std::string_view reason) const {
    return FieldError(reader_, row_, column, reason);
  }

  size_t line() const { return row_.number; }
  // The header's row, or 0 for a file without one.
  size_t header_line() const { return reader_.header_row(); }
  // Where the text stopped being read: the row being parsed.
  size_t stop_line() const { return reader_.RowInParse(); }

 private:
  CsvReader reader_;
  CsvRow row_;
  int32_t last_round_ = 0;
};

DataFault PoolsFault(size_t line, FaultKind kind, const Error& error) {
  return {pools_csv::kFileName, line, kind, error.message()};
}

}  // namespace

const std::vector<std::string_view>& pools_csv::Columns() {
  // Declared before `columns`, which holds views into these strings; both are static, so the views
  // stay valid for every later caller.
  static const std::vector<std::string> share_names = ShareColumnNames();
  static const std::vector<std::string_view> columns = [] {
    std::vector<std::string_view> all = {"round", "date", "sales", "carryover", "cap"};
    all.insert(all.end(), share_names.begin(), share_names.end());
    return all;
  }();
  return columns;
}

// The return value tells a bad date from an absent one: empty text gives true with no date, and
// text that does not parse gives false.
bool ParsePoolsDate(std::string_view text, std::optional<CalendarDate>* date) {
  if (text.empty()) {
    date->reset();
    return true;
  }
  *date = CalendarDate::Parse(text);
  return date->has_value();
}

bool ParsePoolsYen(std::string_view text, std::optional<int64_t>* yen) {
  if (text.empty()) {
    yen->reset();
    return true;
  }
  int64_t value = 0;
  // std::from_chars would accept a minus sign, so anything but digits is refused first.
  if (text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for int64_t shows up as an error from std::from_chars, and one that fits is
  // still held to kYenMax, which is itself allowed. On false, `yen` is left unchanged.
  if (error != std::errc() || end != text.data() + text.size() || value > kYenMax) return false;
  *yen = value;
  return true;
}

// Gives hundredths of a percent: "45.5" is 45 * 100 + 5 * 10 = 4550 and "45.05" is 4505. Works in
// integers to avoid rounding. Zero and anything above 100 are refused, as are ".5", signs and
// spaces.
std::optional<int32_t> ParseShare(std::string_view text) {
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const bool digits_only = whole.find_first_not_of("0123456789") == std::string_view::npos &&
                           decimals.find_first_not_of("0123456789") == std::string_view::npos;
  if (!digits_only || whole.empty() || whole.size() > 3 || decimals.size() > 2) return std::nullopt;
  // Refuses a point with nothing behind it, as in "45.", which the tests above let through.
  if (point != std::string_view::npos && decimals.empty()) return std::nullopt;
  int32_t hundredths = 0;
  for (const char c : whole) hundredths = hundredths * 10 + (c - '0');
  hundredths *= 100;
  if (!decimals.empty()) hundredths += (decimals[0] - '0') * 10;
  if (decimals.size() == 2) hundredths += decimals[1] - '0';
  if (hundredths <= 0 || hundredths > 10000) return std::nullopt;
  return hundredths;
}

// Writes the shortest form that ParseShare reads back to the same value: 4500 gives "45", 4550
// gives "45.5" and 4505 gives "45.05". It also serves for sums above 100, such as 10150 as
// "101.5".
std::string ShareText(int32_t hundredths) {
  std::string text = std::to_string(hundredths / 100);
  const int32_t fraction = hundredths % 100;
  if (fraction == 0) return text;
  text += '.';
  text += static_cast<char>('0' + fraction / 10);
  if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  return text;
}

// Leaves one percent either way for rounded shares: three times 33.3 is 9990 and passes, while
// 98.99 in all is 9899 and does not.
bool SharesAddUp(const MatchShares& shares) {
  const int32_t sum = shares[0] + shares[1] + shares[2];
  return sum >= 9900 && sum <= 10100;
}

PoolsRound ParsePoolsRow(const CsvReader& reader, const CsvRow& row) {
  // Must come first: the fields below are indexed without a further check of how many there are.
  ExpectCsvFields(reader, row, pools_csv::Columns());
  PoolsRound round;
  const std::string& round_text = row.fields[kRound];
  // The end pointer is compared as well, because std::from_chars stops quietly at the first
  // character that is no digit: "12x" would otherwise pass as 12. An empty field gives an error.
  const auto [end, error] =
      std::from_chars(round_text.data(), round_text.data() + round_text.size(), round.round);
  if (error != std::errc() || end != round_text.data() + round_text.size() ||
      round.round < cf::kFirstRound || round.round > cf::kLastRound) {
    throw FieldError(reader, row, kRound, messages::kPoolsRoundRange);
  }
  if (!ParsePoolsDate(row.fields[kDate], &round.date))
    throw FieldError(reader, row, kDate, messages::kPoolsBadDate);
  round.sales = YenAt(reader, row, kSales);
  round.carryover = YenAt(reader, row, kCarryover);
  round.cap = YenAt(reader, row, kCap);
  for (size_t match = 0; match < cf::kMatches; ++match)
    round.shares[match] = MatchSharesAt(reader, row, match);
  return round;
}

std::vector<PoolsRound> ReadPoolsFile(const std::filesystem::path& path) {
  PoolsRowReader reader(path);
  reader.ReadHeader();
  std::vector<PoolsRound> rounds;
  while (reader.Next()) {
    rounds.push_back(reader.Parse());
    // The order is checked after the row has parsed, so a bad field is reported ahead of a round
    // out of order.
    reader.ExpectAfterLast(rounds.back());
  }
  return rounds;
}

std::string PoolsCsvText(const std::vector<PoolsRound>& rounds) {
  CsvText text;
  text.Row(pools_csv::Columns());
  std::vector<std::string> fields;
  std::vector<std::string_view> views;
  for (const PoolsRound& round : rounds) {
    fields = {std::to_string(round.round), round.date ? round.date->Format() : "",
              OptionalYenText(round.sales), OptionalYenText(round.carryover),
              OptionalYenText(round.cap)};
    for (const std::optional<MatchShares>& shares : round.shares)
      for (size_t k = 0; k < 3; ++k) fields.push_back(shares ? ShareText((*shares)[k]) : "");
    // Built only once `fields` is complete, as a push_back that reallocates would leave earlier
    // views dangling. Both vectors are refilled for each round.
    views.assign(fields.begin(), fields.end());
    text.Row(views);
  }
  return std::move(text).Take();
}

namespace {

// The faults of the rows of `reader`, whose header is read.
void CheckPoolsRows(PoolsRowReader* reader, const std::vector<int32_t>* rounds_on_file,
                    DataFaults* faults) {
  // An Error from Next() is not caught in this function: it ends the loop and reaches
  // CheckPoolsFile, which keeps the faults found so far.
  while (reader->Next()) {
    PoolsRound round;
    try {
      round = reader->Parse();
    } catch (const Error& e) {
      faults->push_back(PoolsFault(reader->line(), FaultKind::kCsvRefused, e));
      // The row has no usable round number, so it takes no part in the order check and the next
      // row is compared with the last one that passed.
      continue;
    }
    try {
      reader->ExpectAfterLast(round);
    } catch (const Error& e) {
      faults->push_back(PoolsFault(reader->line(), FaultKind::kRoundOrder, e));
    }
    // The binary search needs `rounds_on_file` in ascending order; a null pointer skips this
    // check. It runs even after an order fault, so one row can add two faults.
    if (rounds_on_file && !std::ranges::binary_search(*rounds_on_file, round.round)) {
      const Error error = reader->FieldAt(
          kRound, SjisFormat(messages::kPoolsRoundNotOnFile, static_cast<int>(round.round)));
      faults->push_back(PoolsFault(reader->line(), FaultKind::kRoundNotOnFile, error));
    }
  }
}

}  // namespace

void CheckPoolsFile(const std::filesystem::path& path, const std::vector<int32_t>* rounds_on_file,
                    DataFaults* faults) {
  // An optional lets the constructor run inside its own try block while the reader lives on for
  // the later steps, each of which turns an Error into a different kind of fault.
  std::optional<PoolsRowReader> reader;
  try {
    reader.emplace(path);
  } catch (const Error& e) {
    faults->push_back(PoolsFault(0, FaultKind::kUnreadable, e));
    return;
  }
  try {
    reader->ReadHeader();
  } catch (const Error& e) {
    // A file without a header is at fault as a whole.
    faults->push_back(PoolsFault(reader->header_line(), FaultKind::kBadHeader, e));
    return;
  }
  try {
    CheckPoolsRows(&*reader, rounds_on_file, faults);
  } catch (const Error& e) {
    // The text stops being CSV there: what follows cannot be told apart.
    faults->push_back(PoolsFault(reader->stop_line(), FaultKind::kCsvRefused, e));
  }
}

}  // namespace kanaboshi
