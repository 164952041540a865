// Undo's memory of slides, a fixed ring so a game never allocates.
#include "puzzle/slide_history.h"

SlideHistory slideHistory = {};

void ClearHistory() {
  slideHistory.first = 0;
  slideHistory.count = 0;
}

void RecordSlide(CellPosition cell) {
  const int last = (slideHistory.first + slideHistory.count) % kHistoryCapacity;
  slideHistory.cells[last] = static_cast<std::uint8_t>(cell.row * kBoardSide + cell.col);
  if (slideHistory.count < kHistoryCapacity) {
    slideHistory.count += 1;
  } else {
    slideHistory.first = (slideHistory.first + 1) % kHistoryCapacity;
  }
}

bool UndoSlide(CellPosition* gap) {
  if (slideHistory.count == 0) return false;
  slideHistory.count -= 1;
  const int cell = slideHistory.cells[(slideHistory.first + slideHistory.count) % kHistoryCapacity];
  const CellPosition tile = {cell % kBoardSide, cell / kBoardSide};
  // The tile went there from the cell that is the gap now, which is beside it.
  SlideTile(tile.col, tile.row);
  *gap = tile;
  return true;
}
