// A day of the calendar, as the CSV files write it: YYYY-MM-DD.
#ifndef KANABOSHI_DATA_FORMAT_CALENDAR_DATE_H_
#define KANABOSHI_DATA_FORMAT_CALENDAR_DATE_H_

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace kanaboshi {

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-31

  friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

// Whether `date` is a day the Gregorian calendar has (2003-02-30 is none).
bool IsValidDate(const CalendarDate& date);

// The day of exactly "YYYY-MM-DD" (four, two and two digits); nothing for any
// other text or a day that does not exist.
std::optional<CalendarDate> ParseCalendarDate(std::string_view text);

// "YYYY-MM-DD".
std::string FormatCalendarDate(const CalendarDate& date);

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_FORMAT_CALENDAR_DATE_H_
