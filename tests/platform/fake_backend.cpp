// Records every hook call; events scripted by a test arrive on the next pump or wait.
#include "tests/platform/fake_backend.h"

#include <cstring>

#include "platform/posix/posix.h"
#include "platform/raster/backend_hooks.h"
#include "platform/raster/raster.h"

namespace fake {

// Implements the backend hooks by noting the calls in one global log and keeping the window's
// pixels in one global Picture. OnWindowCreated hands out a pointer into that Picture, which is
// how tests see what was drawn. Messages a test puts in the log's pending lists are posted to the
// current window at the next pump or wait, then dropped.
BackendLog& Log() {
  static BackendLog log;
  return log;
}

void Reset() { Log() = BackendLog{}; }

Picture& WindowPicture() {
  static Picture picture;
  return picture;
}

namespace {
void Deliver(std::vector<plat::UINT>& pending) {
  for (plat::UINT message : pending) raster::PostMessage(raster::CurrentWindow(), message, 0, 0);
  pending.clear();
}
}  // namespace

}  // namespace fake

namespace backend {

std::uint32_t* OnWindowCreated(plat::HWND, int x, int y, int w, int h, const char* captionCp932) {
  const std::string caption =
      posix::Cp932ToUtf8(captionCp932, static_cast<int>(std::strlen(captionCp932)));
  fake::Log().calls.push_back("created " + std::to_string(w) + "x" + std::to_string(h) + " at " +
                              std::to_string(x) + "," + std::to_string(y) + " " + caption);
  fake::Picture& picture = fake::WindowPicture();
  // Refuses a single window: the flag clears itself, so the next creation succeeds.
  if (picture.refuse) {
    picture.refuse = false;
    return nullptr;
  }
  // May move the buffer, so a pointer given to an earlier window must not be used after this.
  picture.pixels.assign(static_cast<std::size_t>(w) * h, 0xDEADBEEF);
  picture.width = w;
  picture.height = h;
  return picture.pixels.data();
}
void OnShowWindow(plat::HWND, int command) {
  fake::Log().calls.push_back("show " + std::to_string(command));
}
void OnWindowDestroyed(plat::HWND) { fake::Log().calls.push_back("destroyed"); }
void PresentFrame(plat::HWND, const Frame& frame) {
  fake::Log().calls.push_back("present");
  fake::Log().frames.push_back(
      fake::PresentedFrame{raster::AreaOf(frame.changed), frame.changed.count, frame.whole});
}
void PumpEvents() {
  ++fake::Log().pumps;
  fake::Deliver(fake::Log().pendingOnPump);
}
void WaitEvents(plat::DWORD timeoutMs) {
  fake::Log().waits.push_back(timeoutMs);
  fake::Deliver(fake::Log().pendingOnWait);
}

}  // namespace backend

namespace plat {
// A constant clock, so nothing that reads it varies between runs.
DWORD timeGetTime() { return 1234; }
}  // namespace plat
