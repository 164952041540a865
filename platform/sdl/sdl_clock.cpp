// The millisecond clock. CLOCK_MONOTONIC already ticks far finer than 1 ms, so the timer
// resolution calls have nothing to change and only check their argument.
#include <time.h>

#include "platform/sdl/sdl_backend.h"

namespace {

constexpr plat::MMRESULT kTimerNoCanDo = 97;  // TIMERR_NOCANDO

}  // namespace

namespace sdl {

Uint64 MonotonicMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<Uint64>(now.tv_sec) * 1000u + static_cast<Uint64>(now.tv_nsec) / 1000000u;
}

}  // namespace sdl

namespace plat {

// Wraps every 2^32 ms, as the Win32 clock does.
DWORD timeGetTime() { return static_cast<DWORD>(sdl::MonotonicMs()); }

MMRESULT timeBeginPeriod(UINT period) { return period == 0 ? kTimerNoCanDo : TIMERR_NOERROR; }

MMRESULT timeEndPeriod(UINT period) { return period == 0 ? kTimerNoCanDo : TIMERR_NOERROR; }

}  // namespace plat
