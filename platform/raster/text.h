// Text drawing into a device context, for TextOutA on the system side, which knows the code page
// and where the faces are. Private to the platform.
#pragma once

#include <cstddef>

#include <cstdint>
#include "platform/platform.h"

#include "platform/raster/fonts.h"
#include "platform/raster/rects.h"

namespace raster {

// Takes up to capacity code points from the bytes, advancing text and length past what it took.
using TextDecoder = std::size_t (*)(const char*& text, std::size_t& length, char32_t* out,
                                    std::size_t capacity);

struct TextRun;

// How a shaped run lands: the cell's top-left corner, the colour, and the cell's fill when the
// background mode is OPAQUE (0x00RRGGBB).
struct TextDraw {
  int x;
  int y;
  std::uint32_t rgb;
  bool opaque;
  std::uint32_t bkRgb;
};
// The pixels the run can change, before clipping to the surface.
Rect TextArea(const TextRun& run, const TextDraw& draw);
// Draws the part of the run that lies in clip (which lies inside the bitmap).
void DrawRun(plat::GdiObject& bitmap, const TextRun& run, const TextDraw& draw, const Rect& clip);

// Draws text into the DC's bitmap in the face, the DC's text colour and background mode, the
// top-left of the text cell at (x, y). The DC is live and holds a bitmap of its own.
void DrawDcText(plat::HDC dc, int x, int y, const char* text, std::size_t length, Face* face,
                TextDecoder decode);

}  // namespace raster
