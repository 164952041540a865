// Region copies from the sprite sheets, the masked digit text, and text drawing; a quiet frame
// (one the loop slept through) draws nothing.
#include "scenes/sheets.h"

#include "scenes/frame_tick.h"
#include "scenes/sheet_regions.h"

// Copies pieces of the sheets' memory DCs into the back buffer, or for digits into the surface
// given. Each function asks FrameDrawn first, so callers can run their steps on a quiet frame
// without testing it themselves.
void CopyRegion(SpriteSheet sheet, int x, int y, int width, int height, int srcX, int srcY) {
  if (!FrameDrawn()) return;
  plat::BitBlt(BackBuffer, x, y, width, height, SheetDC[sheet], srcX, srcY, plat::SRCCOPY);
}

void CopyMasked(SpriteSheet sheet, int x, int y, int width, int height, int maskX, int maskY,
                int imageX, int imageY) {
  if (!FrameDrawn()) return;
  // The AND comes first: it blackens the shape's place and the OR then fills it, while black image
  // pixels leave the background as it is.
  plat::BitBlt(BackBuffer, x, y, width, height, SheetDC[sheet], maskX, maskY, plat::SRCAND);
  plat::BitBlt(BackBuffer, x, y, width, height, SheetDC[sheet], imageX, imageY, plat::SRCPAINT);
}

void DrawDigits(plat::HDC surface, int x, int y, const char* text) {
  if (!FrameDrawn()) return;
  plat::HDC glyphs = SheetDC[SheetGlyphs];
  for (int i = 0; text[i] != '\0'; ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x30 || byte > 0x39) continue;
    const int d = byte - 0x30;
    // The slot follows i, not the digits drawn: in "1 7" the 7 lands at x + 24, copied from column
    // 84.
    const int slotX = x + kDigitWidth * i;
    plat::BitBlt(surface, slotX, y, kDigitWidth, kDigitHeight, glyphs, kDigitWidth * d, kDigitMaskY,
                 plat::SRCAND);
    plat::BitBlt(surface, slotX, y, kDigitWidth, kDigitHeight, glyphs, kDigitWidth * d,
                 kDigitImageY, plat::SRCPAINT);
  }
}

void DrawFixedText(int x, int y, const char* text) {
  if (!FrameDrawn()) return;
  plat::TextOutA(BackBuffer, x, y, text, plat::lstrlenA(text));
}
