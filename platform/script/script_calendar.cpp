// Civil dates by day counts: the proleptic Gregorian calendar, as SYSTEMTIME uses it.
#include "platform/script/script_calendar.h"

namespace script {
namespace {

// Dates and times of day become one signed millisecond count and back, with whole days as the step
// between. ParseCalendar validates the text before DaysFromCivil counts the days, and ToSystemTime
// splits the count into a day, which CivilFromDays resolves, and a remainder within that day. Both
// day conversions work in 400-year eras of 146097 days starting on 1 March, so they must keep the
// same offset of 719468.
constexpr std::int64_t kMsPerDay = 86400000;

bool IsLeap(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(std::int64_t year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the date; March-based years put the leap day last.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  // Months count from March, and the formula gives the days before each: 0 for March, 31 for
  // April, 61 for May.
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 1970-01-01 is year 369 of era 4, day 306: 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(std::int64_t days, std::int64_t* year, int* month, int* day) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  // The terms remove leap days before dividing by 365. On an era's last day, 146096 - 100 + 4 - 1
  // = 145999 gives year 399; without the last term it would give 400.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;  // 0 is March
  *day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  *month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  *year = yearOfEra + era * 400 + (*month <= 2 ? 1 : 0);
}

// Exactly the given number of digits at text[at...], as a number; -1 when any is not a digit.
int Digits(const std::string& text, std::size_t at, std::size_t count) {
  // Nothing here checks the text's length; ParseCalendar has fixed it beforehand.
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

bool ParseCalendar(const std::string& day, const std::string& time, CalendarMs* out) {
  if (day.size() != 10 || day[4] != '-' || day[7] != '-') return false;
  if (time.size() != 8 || time[2] != ':' || time[5] != ':') return false;
  const int year = Digits(day, 0, 4), month = Digits(day, 5, 2), date = Digits(day, 8, 2);
  const int hour = Digits(time, 0, 2), minute = Digits(time, 3, 2), second = Digits(time, 6, 2);
  // A -1 from Digits fails these range tests too. The month is tested before DaysInMonth uses it.
  if (year < 1601 || month < 1 || month > 12 || date < 1 || date > DaysInMonth(year, month))
    return false;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
  *out = DaysFromCivil(year, month, date) * kMsPerDay +
         ((hour * 60 + minute) * 60 + second) * std::int64_t{1000};
  return true;
}

void ToSystemTime(CalendarMs ms, plat::SYSTEMTIME* out) {
  // Rounds down for times before 1970, so the remainder stays non-negative: -1 ms is day -1 with
  // 86399999 ms into it.
  const std::int64_t days = ms >= 0 ? ms / kMsPerDay : (ms - kMsPerDay + 1) / kMsPerDay;
  const std::int64_t inDay = ms - days * kMsPerDay;
  std::int64_t year;
  int month, day;
  CivilFromDays(days, &year, &month, &day);
  out->wYear = static_cast<plat::WORD>(year);
  out->wMonth = static_cast<plat::WORD>(month);
  // 1970-01-01 was a Thursday.
  out->wDayOfWeek = static_cast<plat::WORD>(((days % 7) + 11) % 7);
  out->wDay = static_cast<plat::WORD>(day);
  out->wHour = static_cast<plat::WORD>(inDay / 3600000);
  out->wMinute = static_cast<plat::WORD>(inDay / 60000 % 60);
  out->wSecond = static_cast<plat::WORD>(inDay / 1000 % 60);
  out->wMilliseconds = static_cast<plat::WORD>(inDay % 1000);
}

}  // namespace script
