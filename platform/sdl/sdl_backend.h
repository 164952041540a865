// What the files of the SDL backend share among themselves; nothing outside platform/sdl/ sees it.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/platform.h"

namespace sdl {

// The game's face name, "MS Pゴシック", in the code page 932 bytes the font lookup takes; the
// boxes draw in it too.
inline constexpr char kGameFace[] = "MS P\x83\x53\x83\x56\x83\x62\x83\x4E";

// The native window of the game's one window; null while none exists.
SDL_Window* NativeWindow();

// Shows the last frame the game copied, with the open message box over it, if any.
void Present();
// Presents again after the screen lost the picture (an expose), once a frame has been shown.
void PresentIfShown();
// Brings a hidden or minimised window back, so that a box over it can be seen and answered.
void EnsureShown();
// Where a point of the native window (as SDL's mouse events give it) lies in the game's client
// area. Every mouse position the backend hands on goes through here.
plat::POINT ClientPoint(int windowX, int windowY);

// Turns one SDL event into window messages, or hands it to the open message box.
void HandleEvent(const SDL_Event& event);

// The message box currently open; its event and drawing hooks. Set by MessageBoxA.
struct OpenBox;
void SetOpenBox(OpenBox* box);
OpenBox* CurrentBox();
void BoxHandleEvent(OpenBox& box, const SDL_Event& event);
// Draws the box over a 0x00RRGGBB picture of the window's size.
void BoxDraw(const OpenBox& box, std::uint32_t* pixels, int width, int height);

// The game's key table: a scancode's virtual-key code (0 for keys the game does not know),
// and back (SDL_SCANCODE_UNKNOWN).
int VirtualKeyOf(SDL_Scancode scancode);
SDL_Scancode ScancodeOf(int virtualKey);

// Lets go of the joystick that joyGetPosEx opened; before SDL_Quit.
void CloseJoystick();

// The monotonic clock behind timeGetTime, with the full 64 bits.
Uint64 MonotonicNs();
Uint64 MonotonicMs();
// When a wait of timeoutMs, counted the way the caller counted it, ends.
Uint64 WaitDeadlineNs(plat::DWORD timeoutMs);
void SleepUntilNs(Uint64 deadlineNs);

}  // namespace sdl
