// The game's window as the player sees it: its client area scaled by a whole factor to suit the
// monitor, or full screen, centred on black. The game itself keeps seeing its client area at
// scale 1. Private to the win32 backend.
#pragma once

#include "platform/sdl/view_logic.h"
#include "platform/win32/win32.h"

namespace win32 {

// The procedure the system calls for the game's class: it handles the view's own messages and
// hands every other, mouse positions mapped, to the game's.
::WNDPROC WrapWindowProc(::WNDPROC game);
// Before the window is shown: the game's window takes its scale.
void AdoptWindow(::HWND window);

// After every message box the game's window owns: the window is active and has the keyboard
// again, and the game has been told it is active if the system left it believing otherwise.
void ReturnFromBox(::HWND owner);

// As the window's DC is had and released, so that BitBlt knows it.
void NoteWindowDC(::HWND window, ::HDC dc);
void ForgetWindowDC(::HDC dc);
// The game's copy into its window, at the view's scale. False when dst is not the window's DC.
bool PresentBlit(::HDC dst, int x, int y, int width, int height, ::HDC src, int srcX, int srcY,
                 ::DWORD rop);

// What the window shows, at scale 1 (win32_present.cpp). Made once the client area is known,
// white as the class's brush paints a new window.
bool MakeShownPicture(int width, int height);
// Copies the game's blit into the shown picture and puts on the window only the pixels that
// changed, scaled as `v` says.
void PresentChanges(::HDC window, const view::View& v, int x, int y, int width, int height,
                    ::HDC src, int srcX, int srcY, ::DWORD rop);
// WM_PAINT: the part of the window to paint again, from the shown picture, black around it.
void PaintWindow(::HWND window, const view::View& v);

}  // namespace win32
