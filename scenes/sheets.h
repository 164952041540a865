// Copies of sheet regions, masked digit text and the one way texts are drawn, all into the
// back buffer.
#pragma once

#include "platform/platform.h"
#include "scenes/frame_tick.h"
#include "scenes/screen.h"
#include "texts/text_format.h"
#include "texts/texts.h"

// One opaque copy of a sheet region into the back buffer.
void CopyRegion(SpriteSheet sheet, int x, int y, int width, int height, int srcX, int srcY);
// Mask with SRCAND, then image with SRCPAINT, at the same place.
void CopyMasked(SpriteSheet sheet, int x, int y, int width, int height, int maskX, int maskY,
                int imageX, int imageY);
// 12x14 digit glyphs, one 12-pixel slot per byte; other bytes leave their slot empty.
void DrawDigits(plat::HDC surface, int x, int y, const char* text);
// A text drawn as it is, top-left at (x, y): never read as a format.
void DrawFixedText(int x, int y, const char* text);
// A text of the catalogues with its arguments put in by wsprintf's rules, drawn top-left at
// (x, y); a call whose arguments do not fit the text's conversions does not compile.
// Not a literal format: TextFormat checked it against Args.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
template <typename... Args>
void DrawGameText(int x, int y, TextFormatOf<Args...> format, Args... args) {
  if (!FrameDrawn()) return;
  char buffer[256];
  plat::wsprintfA(buffer, GameText(format.id), args...);
  DrawFixedText(x, y, buffer);
}
#pragma GCC diagnostic pop
