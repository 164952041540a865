// The script backend keeps the game on one thread, so a replay runs the same way every time:
// no worker thread and no event; the game then does the work itself, in the frame that asks.
#include "platform/platform.h"
#include "platform/raster/raster.h"

namespace plat {

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, std::size_t, LPTHREAD_START_ROUTINE, void*, DWORD,
                    DWORD*) {
  return nullptr;
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL, BOOL, LPCSTR) { return nullptr; }

BOOL SetEvent(HANDLE) { return FALSE; }

DWORD WaitForSingleObject(HANDLE, DWORD) { return WAIT_FAILED; }

BOOL SetThreadPriority(HANDLE, int) { return FALSE; }

// One thread: a post is the queue's own.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  raster::PostMessage(window, message, wParam, lParam);
  return TRUE;
}

}  // namespace plat
