// The window's post and the clock for the hint without a window.
#include "tests/support/hint_host.h"

#include <atomic>
#include <chrono>

#include "hint/hint_worker.h"
#include "platform/platform.h"

namespace {

std::atomic<int> posts{0};

}  // namespace

namespace support {

int HintPostsSeen() { return posts.load(); }

}  // namespace support

namespace plat {

BOOL PostMessageA(HWND, UINT message, WPARAM, LPARAM) {
  if (message == kHintMessage) posts += 1;
  return TRUE;
}

DWORD timeGetTime() {
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
}

}  // namespace plat
