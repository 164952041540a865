// The millisecond clock, and the deadlines of the loop's timed waits. CLOCK_MONOTONIC already
// ticks far finer than 1 ms, so the timer resolution calls have nothing to change.
#include <time.h>

#include <cerrno>

#include "platform/posix/posix.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr plat::MMRESULT kTimerNoCanDo = 97;  // TIMERR_NOCANDO
constexpr Uint64 kNsPerMs = 1000000;

// The last reading handed out by timeGetTime, and when it was taken.
Uint64 lastReadMs = 0;
Uint64 lastReadAtNs = 0;

}  // namespace

namespace sdl {

Uint64 MonotonicNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<Uint64>(now.tv_sec) * 1000000000u + static_cast<Uint64>(now.tv_nsec);
}

// A caller computes its timeout from the clock it has just read; counting from that reading
// rather than from now keeps a 16 ms wait from ending in the 17th millisecond.
Uint64 WaitDeadlineNs(plat::DWORD timeoutMs) {
  const Uint64 now = MonotonicNs();
  const bool fresh = lastReadAtNs != 0 && now - lastReadAtNs < kNsPerMs;
  const Uint64 baseMs = fresh ? lastReadMs : now / kNsPerMs;
  return (baseMs + timeoutMs) * kNsPerMs;
}

}  // namespace sdl

namespace plat {

// Wraps every 2^32 ms, as the Win32 clock does.
DWORD timeGetTime() {
  lastReadAtNs = sdl::MonotonicNs();
  lastReadMs = lastReadAtNs / kNsPerMs;
  return static_cast<DWORD>(lastReadMs);
}

MMRESULT timeBeginPeriod(UINT period) { return period == 0 ? kTimerNoCanDo : TIMERR_NOERROR; }

MMRESULT timeEndPeriod(UINT period) { return period == 0 ? kTimerNoCanDo : TIMERR_NOERROR; }

void GetLocalTime(SYSTEMTIME* out) { posix::ReadLocalTime(out); }

}  // namespace plat
