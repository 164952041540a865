// Where the panel's and title's pieces lie in their sheets. The scenes copy from these places,
// the artwork generator draws into them and the tests check them: one home for all three.
#pragma once

struct SheetRegion {
  int x;
  int y;
  int width;
  int height;
};

// tip.bmp (SheetGlyphs): ten masked digits, digit d in the 12-pixel column at 12 * d, its mask
// in one row and its image in the row below; then the headings and the latest result's pieces.
inline constexpr int kGlyphsSheetWidth = 120;
inline constexpr int kGlyphsSheetHeight = 123;
inline constexpr int kDigitWidth = 12;
inline constexpr int kDigitHeight = 14;
inline constexpr int kDigitMaskY = 8;
inline constexpr int kDigitImageY = 22;
inline constexpr SheetRegion kHeadingPlace{0, 97, 36, 13};     // "順位"
inline constexpr SheetRegion kHeadingSeconds{0, 110, 40, 13};  // "秒数"
inline constexpr SheetRegion kHeadingDate{40, 109, 37, 13};    // "日付"
inline constexpr SheetRegion kLatestLabel{72, 84, 18, 15};     // "今", before an unplaced result
inline constexpr SheetRegion kLatestMarker{45, 84, 27, 13};    // the arrow at the latest result

// clear.bmp (SheetClear): the banner, the whole sheet.
inline constexpr SheetRegion kClearBanner{0, 0, 200, 80};

// bitmap.bmp (SheetIcons): six icons in a row, icon i at kIconSize * i, the title strip below.
inline constexpr int kIconsSheetWidth = 160;
inline constexpr int kIconsSheetHeight = 60;
inline constexpr int kIconSize = 20;
inline constexpr SheetRegion kTitleStrip{0, 20, 160, 40};
