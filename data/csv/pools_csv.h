// Pools.csv: what each round's pools look like, one row a round of Toto.dat
// in round order.
//
//   round,date,sales,carryover,cap,m1_1,m1_0,m1_2,...,m13_1,m13_0,m13_2
//
// date the day of the round's first match (YYYY-MM-DD); sales, carryover and
// cap whole yen; mK_O the public's share of outcome O of match K in percent,
// up to two decimals. Any field but round may be empty; a match's three
// shares are all given or all empty.
#ifndef KANABOSHI_DATA_CSV_POOLS_CSV_H_
#define KANABOSHI_DATA_CSV_POOLS_CSV_H_

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/check/fault.h"
#include "data/csv/csv_reader.h"
#include "data/format/calendar_date.h"
#include "data/format/round_card_format.h"

namespace kanaboshi {

namespace pools_csv {

inline constexpr char kFileName[] = "Pools.csv";
inline constexpr size_t kColumnCount = 5 + 3 * round_card_format::kMatches;
// The round, date, sales, carryover and cap; the shares follow.
inline constexpr size_t kFirstShareColumn = 5;

// round, date, sales, carryover, cap, m1_1, m1_0, m1_2, ..., m13_2.
const std::vector<std::string_view>& Columns();

}  // namespace pools_csv

// The shares of 1, 0 and 2 of one match, in hundredths of a percent: 3333 is
// 33.33 %. Each is 1 to 10000; the three add up to 10000 within 100.
using MatchShares = std::array<int32_t, 3>;

struct PoolsRound {
  int32_t round = 0;
  std::optional<CalendarDate> date;
  std::optional<int64_t> sales;      // yen
  std::optional<int64_t> carryover;  // yen; none is 0
  std::optional<int64_t> cap;        // yen; none is no cap
  std::array<std::optional<MatchShares>, round_card_format::kMatches> shares;

  bool operator==(const PoolsRound&) const = default;
};

// Sets `*date` to a date field's value, nothing for the empty text; false
// for a text that is not a date that exists.
bool ParsePoolsDate(std::string_view text, std::optional<CalendarDate>* date);
// Sets `*yen` to a yen field's value (digits only, up to 10^15), nothing for
// the empty text; false for anything else.
bool ParsePoolsYen(std::string_view text, std::optional<int64_t>* yen);
// A share as the file writes it ("33.33", "40", "0.5"), in hundredths of a
// percent; nothing unless 0 < share <= 100 with at most two decimals.
std::optional<int32_t> ParseShare(std::string_view text);
// A share in hundredths as the file writes it: "33.33", "40", "40.5".
std::string ShareText(int32_t hundredths);
// Whether a match's three shares add up to 100 within 1.
bool SharesAddUp(const MatchShares& shares);

// The round of one row of the file, refused as CsvFieldError at the field it
// cannot read, or CsvRowError for a row without 44 fields.
PoolsRound ParsePoolsRow(const CsvReader& reader, const CsvRow& row);

// Every row of Pools.csv at `path`, checked as ParsePoolsRow checks them and
// in strictly rising round order. Throws the first refusal, the input/output
// error named after the file.
std::vector<PoolsRound> ReadPoolsFile(const std::filesystem::path& path);

// The file's bytes: the byte order mark, the header and `rounds` (in round
// order), CR LF after each row.
std::string PoolsCsvText(const std::vector<PoolsRound>& rounds);

// Every fault of Pools.csv at `path`, in line order, onto `faults`: each row
// that cannot be read, is out of round order, or names a round that is not
// among `rounds_on_file` (unless that is nullptr). A file that is not CSV
// stops the check at the line where it stops being read.
void CheckPoolsFile(const std::filesystem::path& path, const std::vector<int32_t>* rounds_on_file,
                    DataFaults* faults);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CSV_POOLS_CSV_H_
