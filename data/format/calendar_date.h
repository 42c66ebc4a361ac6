// A day of the calendar as the CSV files write it: YYYY-MM-DD.
#ifndef KANABOSHI_DATA_FORMAT_CALENDAR_DATE_H_
#define KANABOSHI_DATA_FORMAT_CALENDAR_DATE_H_

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kanaboshi {

struct CalendarDate {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;

  // The date of exactly ten characters "YYYY-MM-DD" (years 0001 to 9999) that
  // names a day that exists; nothing for any other text, such as 2003-02-30.
  static std::optional<CalendarDate> Parse(std::string_view text);

  // Whether the day exists in the Gregorian calendar: leap years counted.
  bool IsValid() const;

  // "YYYY-MM-DD", zero-padded.
  std::string Format() const;

  // The day `days` after this one (before it for a negative count).
  CalendarDate PlusDays(int32_t days) const;

  // Days since 1970-01-01 (negative before it), so that two dates subtract.
  int32_t DayNumber() const;

  auto operator<=>(const CalendarDate&) const = default;
};

}  // namespace kanaboshi

#endif  // KANABOSHI_DATA_FORMAT_CALENDAR_DATE_H_
