// The board as every screen draws it: the backdrop with its frame, and the tiles' faces.
#include "scenes/board_view.h"

#include "puzzle/board.h"
#include "scenes/scenes.h"
#include "scenes/sheets.h"

void DrawBoardTiles(bool includeGap) {
  for (int row = 0; row < kBoardSide; ++row) {
    for (int col = 0; col < kBoardSide; ++col) {
      const int value = board.cells[row * kBoardSide + col];
      if (value == kGapTile && !includeGap) continue;
      CopyRegion(SheetTiles, CellPixel(col), CellPixel(row), kCellSize, kCellSize,
                 kCellSize * value, 0);
    }
  }
}

void DrawBackdrop() {
  CopyRegion(SheetBackground, 0, 0, kScreenWidth, kScreenHeight, 0, 0);
  CopyRegion(SheetFrame, kFrameOrigin, kFrameOrigin, kFrameSize, kFrameSize, 0, 0);
}
