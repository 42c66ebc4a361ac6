/*
 * Builds CSV files of UTF-8 text through SafeFileWriter, starting with a byte order mark. Row
 * joins its fields as they are given, so a caller passes text that may need quotes through
 * CsvField or CsvTextField first. Files that belong together are committed by one call, and file
 * errors are named after the files concerned.
 */
#include "data/csv_writer.h"

#include <csv.h>

#include <vector>

#include "data/error.h"

namespace kanaboshi {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kRowEnd = "\r\n";
constexpr std::string_view kNameSeparator = "\x81\x41";  // 、

// Spaces and tabs at either end need quotes too: readers cut them from a
// field that has none.
bool NeedsQuotes(std::string_view text) {
  if (text.find_first_of(",\"\r\n") != std::string_view::npos) return true;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  return !text.empty() && (blank(text.front()) || blank(text.back()));
}

// Spreadsheets may take text starting with one of these as a formula, or drop the character. A
// leading apostrophe is marked too because CsvTextValue removes one on reading: 'a is written as
// ''a and comes back as 'a.
bool NeedsTextMark(std::string_view text) {
  return !text.empty() &&
         std::string_view("=+-@\t\r'").find(text.front()) != std::string_view::npos;
}

}  // namespace

CsvWriter::CsvWriter(const std::filesystem::path& path)
    : name_(path.filename().string()), file_(NamingFileErrors(name_, [&] {
        return SafeFileWriter(path, SafeFileWriter::Backup::kNone);
      })) {
  file_.Append(kByteOrderMark);
}

void CsvWriter::Row(std::initializer_list<std::string_view> fields) {
  // The buffer is a member so that its memory serves row after row.
  row_.clear();
  for (auto field = fields.begin(); field != fields.end(); ++field) {
    if (field != fields.begin()) row_ += ',';
    row_ += *field;
  }
  row_ += kRowEnd;
  NamingFileErrors(name_, [&] { file_.Append(row_); });
}

void CommitCsvFiles(std::span<CsvWriter* const> files) {
  std::vector<SafeFileWriter*> writers;
  std::string names;
  for (CsvWriter* file : files) {
    writers.push_back(&file->file_);
    // An error in the joint commit cannot be pinned on one file here, so the message lists them
    // all.
    names.append(names.empty() ? "" : kNameSeparator).append(file->name_);
  }
  NamingFileErrors(names, [&] { CommitTogether(writers); });
}

std::string CsvTextField(std::string_view text) {
  // The mark goes on before the quotes, so that it ends up inside them: =a,b becomes "'=a,b".
  return CsvField(NeedsTextMark(text) ? "'" + std::string(text) : std::string(text));
}

std::string CsvField(std::string_view text) {
  if (!NeedsQuotes(text)) return std::string(text);
  // With no buffer csv_write just returns the length needed, counting the outer quotes and doubled
  // inner ones: a"b takes 6 bytes. The second call fills exactly that.
  std::string quoted(csv_write(nullptr, 0, text.data(), text.size()), '\0');
  csv_write(quoted.data(), quoted.size(), text.data(), text.size());
  return quoted;
}

}  // namespace kanaboshi
