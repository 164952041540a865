// Any bytes as a replay script, through the same stream reader the driver uses: the check
// refuses or accepts, and a script it accepts reads again command for command. The first eight
// bytes are also a moment of the virtual calendar, which must read back as the date it shows.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <cstring>
#include <string>

#include "platform/script/script_calendar.h"
#include "platform/script/script_parse.h"

namespace {

// 1601-01-01 00:00:00 and 9999-12-31 23:59:59.999, the calendar's range, in its milliseconds.
constexpr script::CalendarMs kFirst = -11644473600000;
constexpr script::CalendarMs kLast = 253402300799999;
constexpr script::CalendarMs kMsPerDay = 86400000;

std::string Two(int value) { return std::string(1, '0' + value / 10) + char('0' + value % 10); }

// A moment shown as SYSTEMTIME and parsed back from that date lands on the same second, with
// every field in its range and the next day one weekday on.
void CheckCalendar(const std::uint8_t* data) {
  std::uint64_t raw = 0;
  std::memcpy(&raw, data, sizeof raw);
  const script::CalendarMs ms = kFirst + static_cast<script::CalendarMs>(
                                             raw % static_cast<std::uint64_t>(kLast - kFirst + 1));
  plat::SYSTEMTIME time;
  script::ToSystemTime(ms, &time);
  if (time.wYear < 1601 || time.wYear > 9999 || time.wMonth < 1 || time.wMonth > 12 ||
      time.wDay < 1 || time.wDay > 31 || time.wHour > 23 || time.wMinute > 59 ||
      time.wSecond > 59 || time.wMilliseconds > 999 || time.wDayOfWeek > 6) {
    std::abort();
  }
  const std::string day =
      std::to_string(time.wYear) + "-" + Two(time.wMonth) + "-" + Two(time.wDay);
  const std::string clock = Two(time.wHour) + ":" + Two(time.wMinute) + ":" + Two(time.wSecond);
  script::CalendarMs back = 0;
  if (!script::ParseCalendar(day, clock, &back) || back != ms - time.wMilliseconds) std::abort();
  if (ms + kMsPerDay <= kLast) {
    plat::SYSTEMTIME next;
    script::ToSystemTime(ms + kMsPerDay, &next);
    if (next.wDayOfWeek != (time.wDayOfWeek + 1) % 7) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (size >= 8) CheckCalendar(data);
  std::FILE* in = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (in == nullptr) return 0;
  try {
    script::CheckScript(in);
  } catch (const script::ScriptError& error) {
    if (error.line < 0) std::abort();
    std::fclose(in);
    return 0;
  }
  std::rewind(in);
  int line = 0, last = 0;
  script::Command command;
  // Checked once, every line parses again, in order, each within the line limit.
  while (script::ReadCommand(in, &line, &command)) {
    if (command.line <= last || command.line != line) std::abort();
    last = command.line;
    if ((command.kind == script::CommandKind::Dump || command.kind == script::CommandKind::Shot ||
         command.kind == script::CommandKind::DrawLog) &&
        (command.path.empty() || command.path.size() > script::kMaxLineLength)) {
      std::abort();
    }
  }
  std::fclose(in);
  return 0;
}
