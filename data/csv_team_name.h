// Team names as the CSV files hold them: UTF-8.
#ifndef KANABOSHI_DATA_CSV_TEAM_NAME_H_
#define KANABOSHI_DATA_CSV_TEAM_NAME_H_

#include <string>
#include <string_view>
#include <variant>

namespace kanaboshi {

// The TeamName of a CSV field, or the reason it has none (Shift-JIS): the
// name is empty, holds a control byte or a character without a Shift-JIS
// form, or is longer than 6 bytes.
std::variant<std::string, const char*> TeamNameFromCsv(std::string_view text);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_CSV_TEAM_NAME_H_
