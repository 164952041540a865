// Where things sit on the screen: the window's size, the board's frame, the text column.
// No platform include, so the artwork generator and the tests read the same numbers.
#pragma once

#include "puzzle/board.h"

// The client area, the back buffer and the per-frame copy.
inline constexpr int kScreenWidth = 678;
inline constexpr int kScreenHeight = 416;

// The frame around the board: a border of its own width outside the cells.
inline constexpr int kFrameBorder = 8;
inline constexpr int kFrameOrigin = kBoardOrigin - kFrameBorder;
inline constexpr int kFrameSize = kBoardPixels + 2 * kFrameBorder;
static_assert(kFrameOrigin == 40 && kFrameSize == 336);

// The column of texts right of the board on the title and play screens, and the title strip.
inline constexpr int kTextColumnX = 428;
inline constexpr int kTitleStripX = 440;
inline constexpr int kTitleStripY = 24;

// The ranking panel on the clear screen: one row per place, with the latest result below.
inline constexpr int kPanelPlaceX = 418;    // the place's digit
inline constexpr int kPanelSecondsX = 458;  // its seconds, three digits
inline constexpr int kPanelDateX = 508;     // its date text
inline constexpr int kPanelMarkerX = 383;   // the arrow at the latest result's row
inline constexpr int kPanelFirstRowY = 100;
inline constexpr int kPanelRowStep = 30;
inline constexpr int kPanelHeadingY = 70;  // the headings, over the place, seconds and date
inline constexpr int kPanelPlaceHeadingX = 408;
inline constexpr int kPanelSecondsHeadingX = 455;
inline constexpr int kPanelLatestY = 250;  // "this time" and the seconds of an unplaced result
inline constexpr int kPanelBadgeX = 428;   // the clear badge
inline constexpr int kPanelBadgeY = 300;
inline constexpr int kPanelKeyLineY = 280;   // the key line, "A: title"
inline constexpr int kPanelHintNoteX = 575;  // the note of a game helped by the hint, beside it
