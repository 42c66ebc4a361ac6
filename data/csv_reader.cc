#include "data/csv_reader.h"

#include <fcntl.h>

#include <algorithm>
#include <cstdlib>

#include "data/sjis_format.h"

namespace kanaboshi {
namespace {

constexpr size_t kChunkBytes = 16 * 1024;
constexpr size_t kSliceBytes = 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// CSV として読めません（引用符の使い方が正しくありません）
constexpr char kNotCsv[] =
    "CSV "
    "\x82\xC6\x82\xB5\x82\xC4\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81\x69\x88\xF8\x97\x70\x95"
    "\x84\x82\xCC\x8E\x67\x82\xA2\x95\xFB\x82\xAA\x90\xB3\x82\xB5\x82\xAD\x82\xA0\x82\xE8\x82\xDC"
    "\x82\xB9\x82\xF1\x81\x6A";
// %s に見出しの行がありません
constexpr char kNoHeader[] =
    "%s "
    "\x82\xC9\x8C\xA9\x8F\x6F\x82\xB5\x82\xCC\x8D\x73\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82"
    "\xF1";
// 見出しの行が「%s」ではありません
constexpr char kBadHeader[] =
    "\x8C\xA9\x8F\x6F\x82\xB5\x82\xCC\x8D\x73\x82\xAA\x81\x75%"
    "s\x81\x76\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
// 列が %zu ではなく %zu あります
constexpr char kFieldCount[] =
    "\x97\xF1\x82\xAA %zu \x82\xC5\x82\xCD\x82\xC8\x82\xAD %zu "
    "\x82\xA0\x82\xE8\x82\xDC\x82\xB7";
// %s の %zu 行目：
constexpr char kRowAt[] = "%s \x82\xCC %zu \x8D\x73\x96\xDA\x81\x46";
// %s の %zu 行目、%zu 列目（
constexpr char kFieldAt[] = "%s \x82\xCC %zu \x8D\x73\x96\xDA\x81\x41%zu \x97\xF1\x96\xDA\x81\x69";
// ）：
constexpr char kFieldAtEnd[] = "\x81\x6A\x81\x46";
// 長さが %zu バイトを超えています
constexpr char kFieldTooLong[] =
    "\x92\xB7\x82\xB3\x82\xAA %zu "
    "\x83\x6F\x83\x43\x83\x67\x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7";
// %zu 列目の長さが %zu バイトを超えています
constexpr char kColumnTooLong[] =
    "%zu \x97\xF1\x96\xDA\x82\xCC\x92\xB7\x82\xB3\x82\xAA %zu "
    "\x83\x6F\x83\x43\x83\x67\x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7";
// 列が %zu を超えています
constexpr char kTooManyFields[] =
    "\x97\xF1\x82\xAA %zu \x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7";

// The parser's buffer for a field, which libcsv grows before every byte it
// takes, ends one byte past the longest field: the next growth is refused,
// and the parse stops there with CSV_ENOMEM rather than read on.
constexpr size_t kFieldBufferBytes = kCsvFieldBytesMax + 1;
void* BoundedRealloc(void* buffer, size_t bytes) {
  return bytes > kFieldBufferBytes ? nullptr : std::realloc(buffer, bytes);
}

std::string JoinColumns(const std::vector<std::string_view>& columns) {
  std::string text;
  for (std::string_view column : columns) text.append(text.empty() ? "" : ",").append(column);
  return text;
}

}  // namespace

CsvReader::CsvReader(const std::filesystem::path& path, std::string name)
    : name_(std::move(name)),
      file_(NamingFile(name_, [&] { return PosixFile(path, O_RDONLY | O_NONBLOCK); })),
      length_(NamingFile(name_, [&] { return file_.RegularFileLength(); })),
      chunk_(kChunkBytes) {
  // Strict: a stray quote is an error, not a guess. Every line end outside a
  // field is reported, so that blank rows count as a spreadsheet counts them.
  csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL);
  csv_set_realloc_func(&parser_, BoundedRealloc);
}

CsvReader::~CsvReader() { csv_free(&parser_); }

void CsvReader::EndField(void* text, size_t size, void* data) {
  CsvReader& reader = *static_cast<CsvReader*>(data);
  if (reader.refusal_) return;
  if (reader.fields_.size() == kCsvRowFieldsMax) {
    reader.refusal_ = CsvRowError(reader.name_, reader.RowInParse(),
                                  SjisFormat(kTooManyFields, kCsvRowFieldsMax));
    return;
  }
  reader.fields_.emplace_back(static_cast<const char*>(text), size);
}

void CsvReader::EndRow(int terminator, void* data) {
  CsvReader& reader = *static_cast<CsvReader*>(data);
  if (reader.refusal_) return;
  const bool crlf_end = terminator == '\n' && reader.last_terminator_ == '\r';
  reader.last_terminator_ = crlf_end ? 0 : terminator;
  if (reader.fields_.empty()) {
    if (!crlf_end) ++reader.rows_seen_;  // a blank row
    return;
  }
  reader.rows_.push_back({++reader.rows_seen_, std::move(reader.fields_)});
  reader.fields_.clear();
}

// Feeds the parser the next slice of the file; false once it is used up.
// Slices are small, so that few rows wait in rows_ at any time.
bool CsvReader::Refill() {
  if (unparsed_.empty()) {
    if (file_done_) return false;
    ReadChunk();
  }
  const std::string_view slice = unparsed_.substr(0, kSliceBytes);
  unparsed_.remove_prefix(slice.size());
  if (csv_parse(&parser_, slice.data(), slice.size(), EndField, EndRow, this) != slice.size() ||
      (unparsed_.empty() && file_done_ && csv_fini(&parser_, EndField, EndRow, this) != 0)) {
    refusal_ = ParseError();
  }
  return true;
}

// Why libcsv stopped: a field that would not fit the bounded buffer, memory
// that ran out before that, or text that is not CSV.
Error CsvReader::ParseError() {
  if (csv_error(&parser_) != CSV_ENOMEM) return CsvRowError(name_, RowInParse(), kNotCsv);
  return parser_.entry_size == kFieldBufferBytes ? FieldTooLongError() : OutOfMemoryError();
}

Error CsvReader::FieldTooLongError() const {
  const size_t column = fields_.size() + 1;
  if (column > columns_.size()) {
    return CsvRowError(name_, RowInParse(), SjisFormat(kColumnTooLong, column, kCsvFieldBytesMax));
  }
  return CsvFieldError(name_, RowInParse(), column, columns_[column - 1],
                       SjisFormat(kFieldTooLong, kCsvFieldBytesMax));
}

void CsvReader::ReadChunk() {
  const size_t wanted = std::min(chunk_.size(), static_cast<size_t>(length_ - offset_));
  const size_t got =
      NamingFile(name_, [&] { return file_.ReadAt(chunk_.data(), wanted, offset_); });
  unparsed_ = std::string_view(chunk_.data(), got);
  if (offset_ == 0 && unparsed_.starts_with(kByteOrderMark)) {
    unparsed_.remove_prefix(kByteOrderMark.size());
  }
  offset_ += static_cast<off_t>(got);
  file_done_ = offset_ >= length_ || got < wanted;
}

bool CsvReader::Next(CsvRow* row) {
  while (rows_.empty()) {
    if (refusal_) throw *refusal_;
    if (!Refill()) return false;
  }
  *row = std::move(rows_.front());
  rows_.pop_front();
  return true;
}

std::string_view CsvTextValue(std::string_view field) {
  if (field.starts_with('\'')) field.remove_prefix(1);
  return field;
}

Error CsvFieldError(const std::string& file, size_t row, size_t column, std::string_view name,
                    std::string_view reason) {
  std::string message = SjisFormat(kFieldAt, file.c_str(), row, column);
  message.append(name).append(kFieldAtEnd).append(reason);
  return Error(std::move(message));
}

Error CsvRowError(const std::string& file, size_t row, std::string_view reason) {
  return Error(SjisFormat(kRowAt, file.c_str(), row).append(reason));
}

void CsvReader::ReadHeader(const std::vector<std::string_view>& columns) {
  CsvRow row;
  if (!Next(&row)) throw Error(SjisFormat(kNoHeader, name_.c_str()));
  if (!std::ranges::equal(row.fields, columns)) {
    throw CsvRowError(name_, row.number, SjisFormat(kBadHeader, JoinColumns(columns).c_str()));
  }
  columns_ = columns;
}

void ExpectCsvFields(const CsvReader& reader, const CsvRow& row,
                     const std::vector<std::string_view>& columns) {
  if (row.fields.size() != columns.size()) {
    throw CsvRowError(reader.name(), row.number,
                      SjisFormat(kFieldCount, columns.size(), row.fields.size()));
  }
}

}  // namespace kanaboshi
