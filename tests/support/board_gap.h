// Where the gap is on the game's board, for tests and benches that play it cell by cell.
#pragma once

#include "puzzle/board.h"

namespace support {

inline int GapCell() {
  int gap = 0;
  while (board.cells[gap] != kGapTile) ++gap;
  return gap;
}

// The cells beside gap, above, below, left and right as there are; returns how many.
inline int CellsBeside(int gap, int (&cells)[4]) {
  int n = 0;
  if (gap / 4 > 0) cells[n++] = gap - 4;
  if (gap / 4 < 3) cells[n++] = gap + 4;
  if (gap % 4 > 0) cells[n++] = gap - 1;
  if (gap % 4 < 3) cells[n++] = gap + 1;
  return n;
}

}  // namespace support
