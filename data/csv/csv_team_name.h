// Team names as the CSV files hold them: UTF-8, behind a "'" where a
// spreadsheet would take the name for a formula.
#ifndef KANABOSHI_DATA_CSV_CSV_TEAM_NAME_H_
#define KANABOSHI_DATA_CSV_CSV_TEAM_NAME_H_

#include <string>
#include <string_view>
#include <variant>

namespace kanaboshi {

// The TeamName of a CSV field, once CsvTextValue has taken a leading "'"
// off; or the reason it has none (Shift-JIS): the name is empty, holds a
// control byte or a character without a Shift-JIS form, or is longer than
// 6 bytes.
std::variant<std::string, const char*> TeamNameFromCsv(std::string_view field);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CSV_CSV_TEAM_NAME_H_
