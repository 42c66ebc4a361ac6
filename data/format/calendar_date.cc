/*
 * Parses, checks and prints calendar dates and does day arithmetic on them. Text is split at fixed
 * places and then checked against the month lengths, while the arithmetic goes through
 * std::chrono's day count. Parse returns valid dates, but the struct can be filled with anything,
 * so other callers use IsValid before relying on PlusDays or DayNumber.
 */
#include "data/format/calendar_date.h"

#include <chrono>
#include <cstdio>

namespace kanaboshi {
namespace {

// So 2000 and 2004 are leap years and 1900 is not.
bool IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table.
int32_t DaysInMonth(int32_t year, int32_t month) {
  static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The digits of `text` as a number; nothing unless every byte is a digit.
std::optional<int32_t> Digits(std::string_view text) {
  // Empty text gives 0. Parse passes at most four digits, so the value cannot overflow.
  int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::chrono::sys_days SysDays(const CalendarDate& date) {
  namespace c = std::chrono;
  // Needs a valid date: chrono leaves the result unspecified for a month out of range.
  return c::year_month_day{c::year{date.year}, c::month{static_cast<unsigned>(date.month)},
                           c::day{static_cast<unsigned>(date.day)}};
}

}  // namespace

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
  // The length is tested first, which keeps the indexing and the cuts below within the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = Digits(text.substr(0, 4));
  const auto month = Digits(text.substr(5, 2));
  const auto day = Digits(text.substr(8, 2));
  if (!year || !month || !day) return std::nullopt;
  const CalendarDate date{*year, *month, *day};
  if (!date.IsValid()) return std::nullopt;
  return date;
}

bool CalendarDate::IsValid() const {
  // The month's range is tested before DaysInMonth is reached, which would otherwise index outside
  // its table.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

std::string CalendarDate::Format() const {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(year),
                static_cast<int>(month), static_cast<int>(day));
  return text;
}

CalendarDate CalendarDate::PlusDays(int32_t days) const {
  namespace c = std::chrono;
  // Counting in days carries over months and leap days: 2004-02-28 plus 2 is day 29, then
  // 2004-03-01.
  const c::year_month_day to{SysDays(*this) + c::days{days}};
  return {static_cast<int32_t>(to.year()), static_cast<int32_t>(static_cast<unsigned>(to.month())),
          static_cast<int32_t>(static_cast<unsigned>(to.day()))};
}

int32_t CalendarDate::DayNumber() const {
  // 1970-01-02 gives 1 and 1969-12-31 gives -1.
  return static_cast<int32_t>(SysDays(*this).time_since_epoch().count());
}

}  // namespace kanaboshi
