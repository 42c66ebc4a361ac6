#include "data/csv/csv_reader.h"

#include <fcntl.h>

#include <algorithm>
#include <cstdlib>

#include "data/text/messages.h"
#include "data/text/shift_jis_format.h"

namespace kanaboshi {
namespace {

constexpr size_t kChunkBytes = 16 * 1024;
constexpr size_t kSliceBytes = 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

CsvReader::CsvReader(const std::filesystem::path& path, std::string name, size_t fields_max)
    : name_(std::move(name)),
      file_(NamingFile(name_, [&] { return PosixFile(path, O_RDONLY | O_NONBLOCK); })),
      length_(NamingFile(name_, [&] { return file_.RegularFileLength(); })),
      fields_max_(fields_max),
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
  if (reader.fields_.size() == reader.fields_max_) {
    reader.refusal_ = std::make_exception_ptr(
        CsvRowError(reader.name_, reader.RowInParse(),
                    SjisFormat(messages::kCsvTooManyFields, reader.fields_max_)));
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
std::exception_ptr CsvReader::ParseError() {
  if (csv_error(&parser_) != CSV_ENOMEM)
    return std::make_exception_ptr(CsvRowError(name_, RowInParse(), messages::kCsvUnreadable));
  if (parser_.entry_size == kFieldBufferBytes) return std::make_exception_ptr(FieldTooLongError());
  return std::make_exception_ptr(OutOfMemoryError());
}

CsvPlaceError CsvReader::FieldTooLongError() const {
  const size_t column = fields_.size() + 1;
  if (column > columns_.size()) {
    return CsvRowError(name_, RowInParse(),
                       SjisFormat(messages::kCsvColumnTooLong, column, kCsvFieldBytesMax));
  }
  return CsvFieldError(name_, RowInParse(), column, columns_[column - 1],
                       SjisFormat(messages::kCsvFieldTooLong, kCsvFieldBytesMax));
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
    if (refusal_) std::rethrow_exception(refusal_);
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

CsvPlaceError CsvFieldError(const std::string& file, size_t row, size_t column,
                            std::string_view name, std::string_view reason) {
  std::string message = SjisFormat(messages::kCsvFieldAt, file.c_str(), row, column);
  message.append(name).append(messages::kCsvFieldAtEnd).append(reason);
  return CsvPlaceError(std::move(message), row, column, std::string(name), std::string(reason));
}

CsvPlaceError CsvRowError(const std::string& file, size_t row, std::string_view reason) {
  return CsvPlaceError(SjisFormat(messages::kCsvRowAt, file.c_str(), row).append(reason), row, 0,
                       "", std::string(reason));
}

void CsvReader::ReadHeader(const std::vector<std::string_view>& columns) {
  CsvRow row;
  if (!Next(&row)) throw Error(SjisFormat(messages::kCsvNoHeader, name_.c_str()));
  header_row_ = row.number;
  if (!std::ranges::equal(row.fields, columns)) {
    throw CsvRowError(name_, row.number,
                      SjisFormat(messages::kCsvBadHeader, JoinColumns(columns).c_str()));
  }
  columns_ = columns;
}

const std::vector<std::string>& CsvReader::ReadNamedHeader() {
  CsvRow row;
  if (!Next(&row)) throw Error(SjisFormat(messages::kCsvNoHeader, name_.c_str()));
  header_ = std::move(row.fields);
  header_row_ = row.number;
  columns_.assign(header_.begin(), header_.end());
  return header_;
}

void ExpectCsvFields(const CsvReader& reader, const CsvRow& row,
                     const std::vector<std::string_view>& columns) {
  if (row.fields.size() != columns.size()) {
    throw CsvRowError(reader.name(), row.number,
                      SjisFormat(messages::kCsvFieldCount, columns.size(), row.fields.size()));
  }
}

}  // namespace kanaboshi
