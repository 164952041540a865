// The board's tiles: each cell's face copied from the tile sheet into its square.
#include "scenes/board_view.h"

#include "puzzle/board.h"
#include "scenes/sheets.h"

void DrawBoardTiles(bool includeGap) {
  for (int row = 0; row < kBoardSide; ++row) {
    for (int col = 0; col < kBoardSide; ++col) {
      const int value = board.cells[row * kBoardSide + col];
      if (value == kGapTile && !includeGap) continue;
      CopyRegion(SheetTiles, kBoardOrigin + kCellSize * col, kBoardOrigin + kCellSize * row,
                 kCellSize, kCellSize, kCellSize * value, 0);
    }
  }
}
