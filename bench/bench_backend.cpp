// The backend hooks for the core benchmark: a window with no screen behind it.
#include <vector>

#include "platform/raster/backend_hooks.h"

namespace backend {

std::uint32_t* OnWindowCreated(plat::HWND, int, int, int clientWidth, int clientHeight,
                               const char*) {
  static std::vector<std::uint32_t> picture;
  picture.assign(static_cast<std::size_t>(clientWidth) * clientHeight, 0);
  return picture.data();
}
void OnShowWindow(plat::HWND, int) {}
void OnWindowDestroyed(plat::HWND) {}
void PresentFrame(plat::HWND, const Frame&) {}
void PumpEvents() {}
void WaitEvents(plat::DWORD) {}

}  // namespace backend

namespace plat {

DWORD timeGetTime() { return 0; }

}  // namespace plat
