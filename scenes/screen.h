// The window and the drawing resources every scene draws with. The shell (app/) creates and
// releases them; the scenes and their helpers only read them.
#pragma once

#include "platform/platform.h"
#include "scenes/layout.h"
#include "scenes/sheet_list.h"

// The program's one window; owner of every message box. Set by WinMain.
extern plat::HWND MainWindow;

// The sheets' paths as the game opens them, relative to the current directory.
extern const char* const kSheetPaths[kSheetCount];
// The path a sheet is loaded from in the chosen language: kSheetPaths', or for a sheet with
// words its language's file. Valid until the next call.
const char* SheetPath(int sheet);

// Memory DCs: the back buffer, and one per sheet with its bitmap selected. Built and released
// by the window procedure.
extern plat::HDC BackBuffer;
extern plat::HDC SheetDC[kSheetCount];
// Whether each sheet's bitmap loaded. Without the background a frame draws over the last one,
// whose texts it thickens: every frame then changes the picture.
extern bool SheetLoaded[kSheetCount];
extern plat::HFONT TextFont;
