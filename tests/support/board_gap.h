// Where the gap is on the game's board, for tests and benches that play it cell by cell.
#pragma once

#include "puzzle/board.h"

namespace support {

inline int GapCell() {
  int gap = 0;
  while (board.cells[gap] != kGapTile) ++gap;
  return gap;
}

}  // namespace support
