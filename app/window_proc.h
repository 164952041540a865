// The window procedure: it builds and releases the drawing resources of scenes/screen.h.
#pragma once

#include "platform/platform.h"

// Every message of the main window (its class registered by WinMain).
plat::LRESULT WndProc(plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                      plat::LPARAM lParam);
