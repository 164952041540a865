// The real-time clock in the local time zone, for a backend's GetLocalTime.
#include <time.h>

#include "platform/posix/posix.h"

namespace posix {

void ReadLocalTime(plat::SYSTEMTIME* out) {
  if (out == nullptr) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  out->wYear = static_cast<plat::WORD>(local.tm_year + 1900);
  out->wMonth = static_cast<plat::WORD>(local.tm_mon + 1);
  out->wDayOfWeek = static_cast<plat::WORD>(local.tm_wday);
  out->wDay = static_cast<plat::WORD>(local.tm_mday);
  out->wHour = static_cast<plat::WORD>(local.tm_hour);
  out->wMinute = static_cast<plat::WORD>(local.tm_min);
  // A leap second reads as 59, as SYSTEMTIME has no 60.
  out->wSecond = static_cast<plat::WORD>(local.tm_sec > 59 ? 59 : local.tm_sec);
  out->wMilliseconds = static_cast<plat::WORD>(now.tv_nsec / 1000000);
}

}  // namespace posix
