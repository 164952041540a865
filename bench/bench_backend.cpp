// The backend hooks for the core benchmark: a window with no screen behind it.
#include "platform/raster/backend_hooks.h"

namespace backend {

void OnWindowCreated(plat::HWND, int, int, const char*) {}
void OnShowWindow(plat::HWND, int) {}
void OnWindowDestroyed(plat::HWND) {}
void PresentWindow(plat::HWND) {}
void PumpEvents() {}
void WaitEvents(plat::DWORD) {}

}  // namespace backend

namespace plat {

DWORD timeGetTime() { return 0; }

}  // namespace plat
