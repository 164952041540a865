// The window procedure and the drawing resources every scene draws with.
#pragma once

#include "platform/platform.h"

enum SpriteSheet : int {
  SheetBackground = 0,
  SheetFrame,
  SheetTiles,
  SheetCursor,
  SheetGlyphs,
  SheetPicture,
  SheetClear,
  SheetWalker,
  SheetWatcher,
  SheetIcons,
  kSheetCount,
};

extern const char* const kSheetPaths[kSheetCount];

// Memory DCs: the back buffer, and one per sheet with its bitmap selected.
extern plat::HDC BackBuffer;
extern plat::HDC SheetDC[kSheetCount];
extern plat::HFONT TextFont;

plat::LRESULT WndProc(plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                      plat::LPARAM lParam);
