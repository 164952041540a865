// The contract of a non-Windows backend (sdl, script; the core's tests have a recording one).
//
// The raster and POSIX parts define most of platform.h. A backend links them and defines the
// rest of the outside world, each exactly once:
// - the process entry, which calls the game's WinMain;
// - from platform.h: timeGetTime, timeBeginPeriod, timeEndPeriod and GetLocalTime (its clock
//   and calendar; posix::ReadLocalTime gives the real one),
//   GetAsyncKeyState, joyGetPosEx (its keyboard and joystick) and MessageBoxA (its dialogs);
// - the hooks below, which the raster part calls.
// A hook or operation a backend lacks is a link error. The backends are linked as object files,
// not archives, so a hook counts in whichever of their files it lives; the contract_* tests
// check every backend's objects against this header and platform.h.
//
// A frame travels one way: the game copies its back buffer into the window's DC, the raster part
// draws it into the buffer the backend offered at the window's creation and, at ReleaseDC, hands
// the backend the finished frame with where it changed. The backend never asks the raster part
// for pixels or damage; it keeps the buffer, which holds the latest picture, for anything it has
// to show again (an expose, a box drawn over the picture).
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "platform/raster/rects.h"

namespace backend {

// The window was created where the game asked for it (the screen position of its top-left
// corner), with this client size and caption (the game's CP932 bytes, never null;
// posix::Cp932ToUtf8 converts them), before WM_CREATE.
// Returns the buffer the window's picture lives in: clientWidth x clientHeight 0x00RRGGBB
// pixels, top row first, no padding. It belongs to the backend, which keeps it unchanged until
// OnWindowDestroyed has returned; the raster part fills it white and draws into it. Null
// refuses the window (CreateWindowExA fails).
std::uint32_t* OnWindowCreated(plat::HWND window, int x, int y, int clientWidth, int clientHeight,
                               const char* captionCp932);
// The window is shown or hidden, as ShowWindow's command says.
void OnShowWindow(plat::HWND window, int command);
// The window is being destroyed; its surface still holds the last picture.
void OnWindowDestroyed(plat::HWND window);
// A finished frame. pixels is the buffer OnWindowCreated returned, now holding the frame;
// changed lists where it differs from the frame before (client coordinates, disjoint, empty when
// nothing changed); whole says all of it counts as changed (the first frame, the reference path,
// or after raster::InvalidateWindow), and then changed is the whole client area.
struct Frame {
  const std::uint32_t* pixels;
  int width;
  int height;
  const raster::RectList& changed;
  bool whole;
};
// Something was drawn into the window's DC and it is released: present it.
void PresentFrame(plat::HWND window, const Frame& frame);
// Moves pending outside events into the queue without blocking, for a peek or a wait of 0 ms.
void PumpEvents();
// Blocks until an outside event is queued or the timeout (ms, plat::INFINITE) passes, taking in
// what is already pending first. Only waited on while the queue is empty.
void WaitEvents(plat::DWORD timeoutMs);

}  // namespace backend
