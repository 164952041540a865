// The shuffle: 500 accepted random steps of the gap, starting from the solved board.
#include "puzzle/shuffle.h"

#include <cstdlib>

CellPosition ShuffleBoard(std::uint8_t (*walk)[kShuffleMoves]) {
  // The title only ever shows a solved board, so the gap is in the bottom-right cell.
  CellPosition gap = {kBoardSide - 1, kBoardSide - 1};
  int accepted = 0;
  while (accepted < kShuffleMoves) {
    // A step off the board is drawn and dropped: it still uses up a random number.
    const int direction = std::rand() % 4;
    const CellPosition next = {gap.col + kDirections[direction].col,
                               gap.row + kDirections[direction].row};
    if (!OnBoard(next.col, next.row)) continue;
    gap = next;
    cursor.x = CellPixel(gap.col);
    cursor.y = CellPixel(gap.row);
    SlideTile(gap.col, gap.row);
    if (walk != nullptr) (*walk)[accepted] = static_cast<std::uint8_t>(direction);
    ++accepted;
  }
  return gap;
}
