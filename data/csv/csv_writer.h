// Writing CSV files that spreadsheet programs open right: UTF-8 with a byte
// order mark, RFC 4180 quoting, CR LF after every row.
#ifndef KANABOSHI_DATA_CSV_CSV_WRITER_H_
#define KANABOSHI_DATA_CSV_CSV_WRITER_H_

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "data/io/safe_file_write.h"

namespace kanaboshi {

// What begins every CSV file the program writes: it tells a spreadsheet
// program that the text is UTF-8.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class CsvWriter {
 public:
  // Starts the new file at `path`; it replaces the old one only when
  // committed. Its errors carry the file's name.
  explicit CsvWriter(const std::filesystem::path& path);

  // One row of UTF-8 fields, each as CsvField or CsvTextField writes it: a
  // text that a file repeats is quoted once, and numbers need no quotes.
  void Row(std::initializer_list<std::string_view> fields);

 private:
  friend void CommitCsvFiles(std::span<CsvWriter* const> files);

  SafeFileWriter file_;
  std::string row_;
};

// A CSV file's bytes built in memory, for a table that goes to standard
// output or to a file the user picks: the byte order mark first and every row
// as CsvWriter writes it.
class CsvText {
 public:
  CsvText();

  // One row of UTF-8 fields, each as CsvField or CsvTextField writes it.
  void Row(std::initializer_list<std::string_view> fields);
  void Row(std::span<const std::string_view> fields);

  std::string Take() && { return std::move(text_); }

 private:
  std::string text_;
};

// Puts the new files in place as a set through CommitTogether: every one is
// written whole before the first is renamed. An error names the file it is
// about.
void CommitCsvFiles(std::span<CsvWriter* const> files);

// An integer as a field, written out in place: rows of numbers need no heap.
class DecimalField {
 public:
  explicit DecimalField(int64_t value)
      : size_(static_cast<size_t>(std::to_chars(text_, text_ + sizeof text_, value).ptr - text_)) {}
  operator std::string_view() const { return {text_, size_}; }

 private:
  char text_[20];
  size_t size_;
};

// A field as RFC 4180 writes it: in quotes, its quotes doubled, when it holds
// a comma, a quote, CR or LF or begins or ends with a space or tab; as it is
// otherwise.
std::string CsvField(std::string_view text);

// A text field (never a number) as CsvField writes it, behind a "'" when it
// begins with =, +, -, @, a tab or CR, which a spreadsheet would take for a
// formula, or with "'" itself. CsvTextValue takes exactly one "'" off again.
std::string CsvTextField(std::string_view text);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CSV_CSV_WRITER_H_
