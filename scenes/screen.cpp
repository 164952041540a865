// The records of the window and its drawing resources, and the sheets' paths.
#include "scenes/screen.h"

#include "texts/texts.h"

// The handles start out null, so they must be filled before a scene draws. A sheet's path is its
// table entry or, for a sheet with words in a language other than 0, a name rebuilt in a static
// buffer.
plat::HWND MainWindow = nullptr;

const char* const kSheetPaths[kSheetCount] = {
#define KOBANZA_SHEET_PATH(name, file) "bitmap\\" file,
    KOBANZA_SHEETS(KOBANZA_SHEET_PATH)
#undef KOBANZA_SHEET_PATH
};

const char* SheetPath(int sheet) {
  const char* own = kSheetPaths[sheet];
  const Language language = TextLanguage();
  if (!SheetHasWords(sheet) || language == 0) return own;
  // "bitmap\tip.bmp" becomes "bitmap\tip-en.bmp".
  static char path[64];
  const int stem = plat::lstrlenA(own) - 4;
  const char* code = kLanguageCodes[language];
  int end = 0;
  for (int i = 0; i < stem; ++i) path[end++] = own[i];
  path[end++] = '-';
  // Stopping at 59 leaves indexes 59 to 62 for ".bmp" and 63 for the terminator.
  for (int i = 0; code[i] != '\0' && end < 59; ++i) path[end++] = code[i];
  for (const char* c = ".bmp"; *c != '\0'; ++c) path[end++] = *c;
  path[end] = '\0';
  return path;
}

plat::HDC BackBuffer = nullptr;
plat::HDC SheetDC[kSheetCount] = {};
bool SheetLoaded[kSheetCount] = {};
plat::HFONT TextFont = nullptr;
