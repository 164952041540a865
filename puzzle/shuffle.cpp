// The shuffle: 500 accepted random steps of the gap, starting from the solved board.
#include "puzzle/shuffle.h"

#include <cstdlib>

#include "puzzle/board.h"
#include "scenes/game_state.h"

void ShuffleBoard() {
  gameState.shuffled = 1;
  // The title only ever shows a solved board, so the gap is in the bottom-right cell.
  gameState.selectedCol = kBoardSide - 1;
  gameState.selectedRow = kBoardSide - 1;
  int accepted = 0;
  while (accepted < kShuffleMoves) {
    const ShuffleStep& step = kShuffleDirections[std::rand() % 4];
    const int col = gameState.selectedCol + step.col;
    const int row = gameState.selectedRow + step.row;
    if (col < 0 || col >= kBoardSide || row < 0 || row >= kBoardSide) continue;
    gameState.selectedCol = col;
    gameState.selectedRow = row;
    cursor.x = kBoardOrigin + kCellSize * col;
    cursor.y = kBoardOrigin + kCellSize * row;
    SlideTile(col, row);
    ++accepted;
  }
}
