/*
 * Turns rows of ready-made fields into CSV bytes, either in a file or in memory. Both ways go
 * through one function that joins the fields with commas and adds CR LF, so their bytes agree. It
 * quotes nothing itself: callers pass each text through the quoting functions first, as a raw
 * comma would split a field in two.
 */
#include "data/csv/csv_writer.h"

#include <csv.h>

#include <vector>

namespace kanaboshi {
namespace {

constexpr std::string_view kRowEnd = "\r\n";

// Spaces and tabs at either end need quotes too: readers cut them from a
// field that has none.
bool NeedsQuotes(std::string_view text) {
  if (text.find_first_of(",\"\r\n") != std::string_view::npos) return true;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  return !text.empty() && (blank(text.front()) || blank(text.back()));
}

bool NeedsTextMark(std::string_view text) {
  return !text.empty() &&
         std::string_view("=+-@\t\r'").find(text.front()) != std::string_view::npos;
}

void AppendRow(std::span<const std::string_view> fields, std::string* text) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) *text += ',';
    *text += fields[i];
  }
  *text += kRowEnd;
}

}  // namespace

CsvWriter::CsvWriter(const std::filesystem::path& path) : file_(path) {
  file_.Append(kByteOrderMark);
}

void CsvWriter::Row(std::initializer_list<std::string_view> fields) {
  row_.clear();
  AppendRow(fields, &row_);
  file_.Append(row_);
}

CsvText::CsvText() : text_(kByteOrderMark) {}

void CsvText::Row(std::initializer_list<std::string_view> fields) { AppendRow(fields, &text_); }

void CsvText::Row(std::span<const std::string_view> fields) { AppendRow(fields, &text_); }

void CommitCsvFiles(std::span<CsvWriter* const> files) {
  std::vector<SafeFileWriter*> writers;
  for (CsvWriter* file : files) writers.push_back(&file->file_);
  CommitTogether(writers);
}

std::string CsvTextField(std::string_view text) {
  // The mark goes on before the quoting, so it lands inside the quotes: =a,b becomes "'=a,b".
  return CsvField(NeedsTextMark(text) ? "'" + std::string(text) : std::string(text));
}

std::string CsvField(std::string_view text) {
  if (!NeedsQuotes(text)) return std::string(text);
  // Without a buffer csv_write only returns the size it needs, so the second call fits exactly:
  // a"b is 3 bytes and comes out as 6.
  std::string quoted(csv_write(nullptr, 0, text.data(), text.size()), '\0');
  csv_write(quoted.data(), quoted.size(), text.data(), text.size());
  return quoted;
}

}  // namespace kanaboshi
