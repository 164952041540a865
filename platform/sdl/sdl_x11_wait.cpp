// Where SDL runs on X11, the loop's timed wait watches the display connection itself: a frame
// that nothing interrupts then costs no event pump at all (SDL's costs a dozen reads), and the
// wait ends on the nanosecond it is due rather than on a whole millisecond.
#include <SDL_syswm.h>
#include <poll.h>
#include <time.h>

#include "platform/sdl/sdl_backend.h"

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

struct X11Link {
  SDL_Window* window;  // the window the link was looked up for
  Display* display;    // null when SDL is not on X11
  int fd;
};

X11Link link = {nullptr, nullptr, -1};

Display* DisplayOf(SDL_Window* window) {
  if (window != link.window) {
    link = X11Link{window, nullptr, -1};
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) &&
        info.subsystem == SDL_SYSWM_X11) {
      link.display = info.info.x11.display;
      link.fd = ConnectionNumber(link.display);
    }
  }
  return link.display;
}

}  // namespace

namespace sdl {

int WaitOnDisplay(Uint64 deadlineNs) {
  Display* display = DisplayOf(NativeWindow());
  if (display == nullptr) return -1;
  // Events Xlib has already read (while waiting for a reply, say) never wake a poll.
  if (XEventsQueued(display, QueuedAfterReading) > 0) return 1;
  const Uint64 now = MonotonicNs();
  if (now >= deadlineNs) return 0;
  const Uint64 left = deadlineNs - now;
  const timespec timeout = {static_cast<time_t>(left / 1000000000u),
                            static_cast<long>(left % 1000000000u)};
  // A message posted from another thread wakes the wait too.
  pollfd watched[2] = {{link.fd, POLLIN, 0}, {PostedWakeFd(), POLLIN, 0}};
  const nfds_t count = watched[1].fd >= 0 ? 2 : 1;
  // An interrupted wait is treated as events: the caller looks and waits again.
  return ppoll(watched, count, &timeout, nullptr) == 0 ? 0 : 1;
}

}  // namespace sdl

#else

namespace sdl {

int WaitOnDisplay(Uint64) { return -1; }

}  // namespace sdl

#endif
