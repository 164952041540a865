// The slides since the shuffle, for undo: each entry is the cell a tile slid into.
#pragma once

#include <cstdint>

#include "puzzle/board.h"

// Undo reaches back this many slides; a longer game forgets its earliest ones.
inline constexpr int kHistoryCapacity = 1 << 16;

struct SlideHistory {
  std::uint8_t cells[kHistoryCapacity];
  std::int32_t first;  // the oldest entry's place in the ring
  std::int32_t count;
};

extern SlideHistory slideHistory;

// After the shuffle: undo stops at the shuffled board.
void ClearHistory();
// After a slide: the tile now in `cell`.
void RecordSlide(CellPosition cell);
// Slides the last moved tile back and forgets its slide; false when there is none. `gap`
// receives the cell the gap moved into (the tile's cell before the undo).
bool UndoSlide(CellPosition* gap);
