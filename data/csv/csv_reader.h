// Reading the CSV files that the data files are exported to and imported
// from (RFC 4180, UTF-8 with or without a byte order mark, CR LF or LF), row
// by row through a buffer of fixed size. Memory stays bounded whatever the
// file holds: a field or a row too long is refused where it passes its limit.
#ifndef KANABOSHI_DATA_CSV_CSV_READER_H_
#define KANABOSHI_DATA_CSV_CSV_READER_H_

#include <csv.h>

#include <deque>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/io/error.h"
#include "data/io/posix_file.h"

namespace kanaboshi {

// The longest field read: no column holds more than a few dozen bytes.
inline constexpr size_t kCsvFieldBytesMax = 4096;
// The most fields a row may hold unless its layout says more: more than the
// files exported from the data files have columns.
inline constexpr size_t kCsvRowFieldsMax = 16;

// A refusal of a CSV file at its row (and column, 0 for the row as a whole),
// with the reason on its own for a list of faults.
class CsvPlaceError : public Error {
 public:
  CsvPlaceError(std::string message, size_t row, size_t column, std::string column_name,
                std::string reason)
      : Error(std::move(message)),
        row_(row),
        column_(column),
        column_name_(std::move(column_name)),
        reason_(std::move(reason)) {}
  size_t row() const { return row_; }
  size_t column() const { return column_; }
  const std::string& column_name() const { return column_name_; }
  const std::string& reason() const { return reason_; }

 private:
  size_t row_;
  size_t column_;
  std::string column_name_;
  std::string reason_;
};

struct CsvRow {
  size_t number = 0;                // 1-based, as a spreadsheet counts rows: blank ones too
  std::vector<std::string> fields;  // UTF-8, as in the file
};

class CsvReader {
 public:
  // Opens `path`; `name` is what messages call the file. Throws the
  // input/output error, and the invalid-file-name error for anything but a
  // regular file, each after the file's name. A row may hold `fields_max`
  // fields: a few more than the layout's columns.
  CsvReader(const std::filesystem::path& path, std::string name,
            size_t fields_max = kCsvRowFieldsMax);
  ~CsvReader();
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // Sets `*row` to the next row that holds a field and returns true; false
  // at the end. Blank rows are passed over. Throws an Error that names the
  // file and the row when the text is not CSV, a field is longer than
  // kCsvFieldBytesMax (with its column too) or a row has more than
  // `fields_max` fields, once the rows before it are returned; and
  // OutOfMemoryError.
  bool Next(CsvRow* row);

  // Reads the header row and checks that it names `columns`, in that order;
  // throws an Error that names the file otherwise. Later refusals of a field
  // name its column.
  void ReadHeader(const std::vector<std::string_view>& columns);

  // Reads the header row as it is, for a layout whose columns are found by
  // their names; later refusals of a field name its column. Throws an Error
  // that names the file when there is none.
  const std::vector<std::string>& ReadNamedHeader();

  const std::string& name() const { return name_; }
  // The header's row once ReadHeader() or ReadNamedHeader() has found it;
  // 0 before.
  size_t header_row() const { return header_row_; }
  // The row that the parser is in: where a refusal of Next() stopped it.
  size_t RowInParse() const { return rows_seen_ + 1; }

 private:
  static void EndField(void* text, size_t size, void* reader);
  static void EndRow(int terminator, void* reader);
  bool Refill();
  void ReadChunk();
  std::exception_ptr ParseError();
  CsvPlaceError FieldTooLongError() const;

  std::string name_;  // first: the errors of opening the file carry it
  PosixFile file_;
  off_t length_;  // at opening: nothing behind it is read
  size_t fields_max_;
  off_t offset_ = 0;
  std::vector<std::string_view> columns_;  // from the header, once read
  std::vector<std::string> header_;        // what ReadNamedHeader read
  size_t header_row_ = 0;                  // and where
  csv_parser parser_;
  std::vector<char> chunk_;
  std::string_view unparsed_;        // the part of chunk_ not yet parsed
  bool file_done_ = false;           // the last chunk is read
  std::deque<CsvRow> rows_;          // parsed and not yet returned
  std::vector<std::string> fields_;  // of the row being parsed
  size_t rows_seen_ = 0;             // rows ended so far, blank ones included
  int last_terminator_ = 0;
  // What stopped the parse, thrown once the rows before it are returned.
  std::exception_ptr refusal_;
};

// A text field's value: without one leading "'", which CsvTextField puts in
// front of a text that a spreadsheet would take for a formula.
std::string_view CsvTextValue(std::string_view field);

// "FILE の ROW 行目、COLUMN 列目（NAME）：" and `reason` (Shift-JIS).
CsvPlaceError CsvFieldError(const std::string& file, size_t row, size_t column,
                            std::string_view name, std::string_view reason);

// "FILE の ROW 行目：" and `reason` (Shift-JIS).
CsvPlaceError CsvRowError(const std::string& file, size_t row, std::string_view reason);

// Checks that `row` holds one field per column; throws CsvRowError.
void ExpectCsvFields(const CsvReader& reader, const CsvRow& row,
                     const std::vector<std::string_view>& columns);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CSV_CSV_READER_H_
