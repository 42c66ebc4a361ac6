#include "data/csv_writer.h"

#include <csv.h>

#include <algorithm>

namespace kanaboshi {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kRowEnd = "\r\n";

// Spaces and tabs at either end need quotes too: readers cut them from a
// field that has none.
bool NeedsQuotes(std::string_view text) {
  const bool special = std::any_of(text.begin(), text.end(), [](char c) {
    return c == ',' || c == '"' || c == '\r' || c == '\n';
  });
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  return special || (!text.empty() && (blank(text.front()) || blank(text.back())));
}

// CsvField(text) added to `out`.
void AppendCsvField(std::string_view text, std::string* out) {
  if (!NeedsQuotes(text)) {
    out->append(text);
    return;
  }
  const size_t start = out->size();
  out->resize(start + csv_write(nullptr, 0, text.data(), text.size()));
  csv_write(out->data() + start, out->size() - start, text.data(), text.size());
}

}  // namespace

CsvWriter::CsvWriter(const std::filesystem::path& path)
    : file_(path, SafeFileWriter::Backup::kNone) {
  file_.Append(kByteOrderMark);
}

void CsvWriter::Row(std::initializer_list<std::string_view> fields) {
  row_.clear();
  for (auto field = fields.begin(); field != fields.end(); ++field) {
    if (field != fields.begin()) row_ += ',';
    AppendCsvField(*field, &row_);
  }
  row_ += kRowEnd;
  file_.Append(row_);
}

std::string CsvField(std::string_view text) {
  std::string field;
  AppendCsvField(text, &field);
  return field;
}

}  // namespace kanaboshi
