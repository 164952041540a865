// The raster part of the non-Windows platform: windows, device contexts and GDI objects,
// blits, text from glyphs and the draw log, with no system call. This is what the sdl and script
// backends reach besides the operations of platform.h; the hooks they define for it are in
// backend_hooks.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/raster/rects.h"

namespace raster {

// The reference path: every drawing call runs whole as it comes, and every copy into the window
// is whole. Off unless the environment holds KOBANZA_FULL_REDRAW=1 at the first drawing call;
// SetFullRedraw overrides it.
void SetFullRedraw(bool on);
bool FullRedraw();
// Drops the previous frame's record: the next frame is drawn whole.
void ForgetFrames();

// The picture on screen is no longer the window's own (a box was over it, it was hidden): the
// next frame is drawn and copied whole, and all of it counts as changed.
void InvalidateWindow(plat::HWND window);

// The only window (the game has one); null before CreateWindowExA and after DestroyWindow.
plat::HWND CurrentWindow();

// Queues a message for the window, as the outside world would.
void PostMessage(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// Calls the window procedure at once (no queue), as while a message box runs its own loop.
plat::LRESULT SendMessage(plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                          plat::LPARAM lParam);
// Nothing queued means there is time to wait.
bool QueueEmpty();

// Drawing log: when on, every BitBlt and TextOutA appends one line:
//   blit DST DX DY W H SRC SX SY ROP     (DST/SRC: window, back, or the sheet's file path)
//   text DST X Y TEXT                    (TEXT in UTF-8, spaces kept)
void SetDrawLogEnabled(bool enabled);
std::vector<std::string>& DrawLog();

// Text in a face file (platform/posix/posix.h finds the file for a face name).
// Draws UTF-8 text onto a surface in the given face file, sized as CreateFontA sizes a height
// (positive: the cell, negative: the em); used by backends that draw their own dialogs.
// Returns the advance width in pixels.
int DrawUtf8(std::uint32_t* pixels, int width, int height, int x, int y, const std::string& utf8,
             const std::string& fontFile, int fontHeight, std::uint32_t rgb);
int MeasureUtf8(const std::string& utf8, const std::string& fontFile, int fontHeight);
// The cell a font draws in: the em in 1/64 pixels and the pixels above and below the baseline
// (ascent + descent is the cell's height). All 0 when its face cannot be loaded.
struct FontCell {
  long em64;
  int ascent;
  int descent;
};
FontCell CellOf(const std::string& fontFile, int fontHeight);
// True when the face file has a glyph for every character of the UTF-8 text.
bool FaceCovers(const std::string& fontFile, const std::string& utf8);

}  // namespace raster
