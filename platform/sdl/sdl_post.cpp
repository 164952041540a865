// PostMessageA from any thread: the hint's worker tells the loop its answer is in. Posts wait in
// a small locked mailbox until the main thread drains the events, and each wakes the main
// thread's wait: SDL's own wait through an SDL event, the wait on the X connection through an
// eventfd polled beside it.
#include <SDL.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>

#include "platform/raster/raster.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr int kMailboxCapacity = 16;

struct Mailbox {
  std::mutex lock;
  plat::MSG posted[kMailboxCapacity];
  int count = 0;
  int wakeFd = -1;
};

Mailbox& Box() {
  static Mailbox box;
  return box;
}

}  // namespace

namespace sdl {

int PostedWakeFd() {
  Mailbox& box = Box();
  std::lock_guard<std::mutex> hold(box.lock);
  if (box.wakeFd < 0) box.wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  return box.wakeFd;
}

void TakePosted() {
  Mailbox& box = Box();
  // The wake is taken first, even with nothing posted: a post's wake may come after the drain
  // that took its message, and a wake left standing would end every wait at once.
  const int wakeFd = PostedWakeFd();
  if (wakeFd >= 0) {
    std::uint64_t wakes;
    const ssize_t got = read(wakeFd, &wakes, sizeof wakes);
    static_cast<void>(got);  // nothing to read: no wake was pending
  }
  plat::MSG taken[kMailboxCapacity];
  int count = 0;
  {
    std::lock_guard<std::mutex> hold(box.lock);
    count = box.count;
    for (int i = 0; i < count; ++i) taken[i] = box.posted[i];
    box.count = 0;
  }
  for (int i = 0; i < count; ++i) {
    raster::PostMessage(taken[i].hwnd, taken[i].message, taken[i].wParam, taken[i].lParam);
  }
}

}  // namespace sdl

namespace plat {

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const int wakeFd = sdl::PostedWakeFd();
  Mailbox& box = Box();
  {
    std::lock_guard<std::mutex> hold(box.lock);
    // A full mailbox drops the post, as a full queue does on Windows.
    if (box.count == kMailboxCapacity) return FALSE;
    box.posted[box.count++] = MSG{window, message, wParam, lParam, 0, POINT{0, 0}};
  }
  if (wakeFd >= 0) {
    const std::uint64_t one = 1;
    const ssize_t put = write(wakeFd, &one, sizeof one);
    static_cast<void>(put);  // a counter at its limit is awake already
  }
  SDL_Event event = {};
  event.type = SDL_USEREVENT;
  SDL_PushEvent(&event);
  return TRUE;
}

}  // namespace plat
