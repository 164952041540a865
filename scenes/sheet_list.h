// The ten sprite sheets, in the game's order, with their files under bitmap/. The game's
// table, the artwork generator and the tests all expand this one list.
#pragma once

#define KOBANZA_SHEETS(X)              \
  X(SheetBackground, "background.bmp") \
  X(SheetFrame, "waku.bmp")            \
  X(SheetTiles, "number.bmp")          \
  X(SheetCursor, "mark.bmp")           \
  X(SheetGlyphs, "tip.bmp")            \
  X(SheetPicture, "piece.bmp")         \
  X(SheetClear, "clear.bmp")           \
  X(SheetWalker, "tobbles.bmp")        \
  X(SheetWatcher, "quends.bmp")        \
  X(SheetIcons, "bitmap.bmp")

enum SpriteSheet : int {
#define KOBANZA_SHEET_ENUM(name, file) name,
  KOBANZA_SHEETS(KOBANZA_SHEET_ENUM)
#undef KOBANZA_SHEET_ENUM
      kSheetCount,
};

// Sheets with words drawn in. The first language's is the sheet's own file; each other
// language's lies beside it, named with the language's code: "tip-en.bmp".
inline constexpr bool SheetHasWords(int sheet) {
  return sheet == SheetGlyphs || sheet == SheetClear;
}

// The files' names without their folder, indexed by SpriteSheet.
inline constexpr const char* kSheetFileNames[kSheetCount] = {
#define KOBANZA_SHEET_FILE(name, file) file,
    KOBANZA_SHEETS(KOBANZA_SHEET_FILE)
#undef KOBANZA_SHEET_FILE
};
