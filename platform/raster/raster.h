// The raster part of the non-Windows platform: windows, device contexts and GDI objects,
// blits, text from glyphs and the draw log, with no system call. This is what the sdl and script
// backends reach besides the operations of platform.h; the hooks they define for it are in
// backend_hooks.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace core {

// A window's picture, kept by the core: 0x00RRGGBB pixels, top row first.
struct Surface {
  int width;
  int height;
  const std::uint32_t* pixels;
};

// The client area of the window, as the last copy into the window's DC left it.
// Called by the sdl backend to present it and the script backend for its shots.
Surface WindowSurface(plat::HWND window);

// Lets the window draw straight into a buffer of the backend's (clientWidth x clientHeight
// 0x00RRGGBB pixels, top row first, no padding), such as the screen's own framebuffer, which
// saves copying every frame. The picture moves into the buffer. nullptr takes the picture back
// into the core's own pixels; ForgetWindowPixels drops a buffer that is already gone.
// Called by the sdl backend's window, around its screen surface.
void LendWindowPixels(plat::HWND window, std::uint32_t* pixels);
void ForgetWindowPixels(plat::HWND window);

// The only window (the game has one); null before CreateWindowExA and after DestroyWindow.
// Called by the sdl and script backends, which address their events to it.
plat::HWND CurrentWindow();

// Queues a message for the window, as the outside world would. Called by the sdl backend's
// event pump and the script backend's runner.
void PostMessage(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// Calls the window procedure at once (no queue). Called by the script backend while a message
// box runs its own loop.
plat::LRESULT SendMessage(plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                          plat::LPARAM lParam);
// Called by the sdl and script backends' waits: nothing queued means there is time to wait.
bool QueueEmpty();

// Drawing log: when on, every BitBlt and TextOutA appends one line:
//   blit DST DX DY W H SRC SX SY ROP     (DST/SRC: window, back, or the sheet's file path)
//   text DST X Y TEXT                    (TEXT in UTF-8, spaces kept)
// Called by the script backend, which keeps each frame's lines, and the platform tests.
void SetDrawLogEnabled(bool enabled);
std::vector<std::string>& DrawLog();

// Text in a face file (platform/posix/posix.h finds the file for a face name).
// Draws UTF-8 text onto a surface in the given face file, sized as CreateFontA sizes a height
// (positive: the cell, negative: the em); used by backends that draw their own dialogs.
// Returns the advance width in pixels. Called by the sdl backend's message box.
int DrawUtf8(std::uint32_t* pixels, int width, int height, int x, int y, const std::string& utf8,
             const std::string& fontFile, int fontHeight, std::uint32_t rgb);
int MeasureUtf8(const std::string& utf8, const std::string& fontFile, int fontHeight);
// The cell a font draws in: the em in 1/64 pixels and the pixels above and below the baseline
// (ascent + descent is the cell's height). All 0 when its face cannot be loaded. Called by the
// tests of the height rule.
struct FontCell {
  long em64;
  int ascent;
  int descent;
};
FontCell CellOf(const std::string& fontFile, int fontHeight);
// True when the face file has a glyph for every character of the UTF-8 text. Called by the
// tests that check the game's face can show all its texts.
bool FaceCovers(const std::string& fontFile, const std::string& utf8);

}  // namespace core
