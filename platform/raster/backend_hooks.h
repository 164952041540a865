// The contract of a non-Windows backend (sdl, script; the core's tests have a recording one).
//
// The raster and POSIX parts define most of platform.h. A backend links them and defines the
// rest of the outside world, each exactly once:
// - the process entry, which calls the game's WinMain;
// - from platform.h: timeGetTime, timeBeginPeriod, timeEndPeriod and GetLocalTime (its clock
//   and calendar; core::ReadLocalTime gives the real one),
//   GetAsyncKeyState, joyGetPosEx (its keyboard and joystick) and MessageBoxA (its dialogs);
// - the hooks below, which the raster part calls.
// A hook or operation a backend lacks is a link error.
#pragma once

#include "platform/platform.h"

namespace backend {

// The window was created with this client size and caption (the game's CP932 bytes, never
// null; core::Cp932ToUtf8 converts them). Called by CreateWindowExA, before WM_CREATE.
void OnWindowCreated(plat::HWND window, int clientWidth, int clientHeight,
                     const char* captionCp932);
// Called by ShowWindow with its command.
void OnShowWindow(plat::HWND window, int command);
// Called by DestroyWindow while the window's surface still holds the last picture.
void OnWindowDestroyed(plat::HWND window);
// A frame was copied into the window's DC; the window surface holds it. Called by ReleaseDC.
void PresentWindow(plat::HWND window);
// Moves pending outside events into the queue without blocking. Called by PeekMessageA and
// MsgWaitForMultipleObjects.
void PumpEvents();
// Blocks until an outside event is queued or the timeout (ms, plat::INFINITE) passes. Called by
// WaitMessage and MsgWaitForMultipleObjects when the queue is empty.
void WaitEvents(plat::DWORD timeoutMs);

}  // namespace backend
