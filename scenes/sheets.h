// Copies of sheet regions, masked digit text and the one way texts are drawn, all into the
// back buffer.
#pragma once

#include "platform/platform.h"
#include "scenes/screen.h"

// One opaque copy of a sheet region into the back buffer.
void CopyRegion(SpriteSheet sheet, int x, int y, int width, int height, int srcX, int srcY);
// Mask with SRCAND, then image with SRCPAINT, at the same place.
void CopyMasked(SpriteSheet sheet, int x, int y, int width, int height, int maskX, int maskY,
                int imageX, int imageY);
// 12x14 digit glyphs, one 12-pixel slot per byte; other bytes leave their slot empty.
void DrawDigits(plat::HDC surface, int x, int y, const char* text);
// A text drawn as it is, top-left at (x, y): never read as a format.
void DrawFixedText(int x, int y, const char* text);
// A text with its numbers put in by wsprintf's rules, checked by the compiler like wsprintfA.
__attribute__((format(printf, 3, 4))) void DrawNumberText(int x, int y, const char* format, ...);
