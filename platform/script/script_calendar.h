// The virtual calendar's arithmetic: script dates to a count of milliseconds and back to the
// SYSTEMTIME that GetLocalTime gives. Local time only; there is no time zone to apply.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace script {

// Milliseconds since 1970-01-01 00:00:00 of the calendar the script sets.
using CalendarMs = std::int64_t;

// 2025-01-01 00:00:00: the calendar when a script sets none.
inline constexpr CalendarMs kDefaultCalendar = 1735689600000;

// Reads "YYYY-MM-DD" and "HH:MM:SS" (a real day of years 1601 to 9999); false for anything else.
bool ParseCalendar(const std::string& day, const std::string& time, CalendarMs* out);
void ToSystemTime(CalendarMs ms, plat::SYSTEMTIME* out);

}  // namespace script
