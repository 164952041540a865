// The records of the window and its drawing resources, and the sheets' paths.
#include "scenes/screen.h"

plat::HWND MainWindow = nullptr;

const char* const kSheetPaths[kSheetCount] = {
#define KOBANZA_SHEET_PATH(name, file) "bitmap\\" file,
    KOBANZA_SHEETS(KOBANZA_SHEET_PATH)
#undef KOBANZA_SHEET_PATH
};

plat::HDC BackBuffer = nullptr;
plat::HDC SheetDC[kSheetCount] = {};
bool SheetLoaded[kSheetCount] = {};
plat::HFONT TextFont = nullptr;
