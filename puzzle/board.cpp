// The board model: cells, the clamped cursor, the slide into an adjacent gap, the solved test.
#include "puzzle/board.h"

namespace {

constexpr Board OrderedBoard() {
  Board ordered = {};
  for (std::int32_t i = 0; i < kCellCount; ++i) ordered.cells[i] = i;
  return ordered;
}

std::int32_t& Cell(std::int32_t col, std::int32_t row) {
  return board.cells[row * kBoardSide + col];
}

}  // namespace

Board board = OrderedBoard();
Cursor cursor = {kBoardOrigin, kBoardOrigin, kCellSize, kCellSize};

bool OnBoard(std::int32_t col, std::int32_t row) {
  return col >= 0 && col < kBoardSide && row >= 0 && row < kBoardSide;
}

CellPosition CursorCell() {
  return {(cursor.x - kBoardOrigin) / kCellSize, (cursor.y - kBoardOrigin) / kCellSize};
}

void MoveCursorUp() {
  cursor.y -= cursor.stepY;
  if (cursor.y < kBoardOrigin) cursor.y = kBoardOrigin;
}

void MoveCursorDown() {
  cursor.y += cursor.stepY;
  if (cursor.y > kCursorMax) cursor.y = kCursorMax;
}

void MoveCursorLeft() {
  cursor.x -= cursor.stepX;
  if (cursor.x < kBoardOrigin) cursor.x = kBoardOrigin;
}

void MoveCursorRight() {
  cursor.x += cursor.stepX;
  if (cursor.x > kCursorMax) cursor.x = kCursorMax;
}

CellPosition CellAt(std::int32_t x, std::int32_t y) {
  // Division truncates towards zero: the pixels just left of or above the board are -1.
  const auto index = [](std::int32_t p) {
    return p < kBoardOrigin ? -1 : (p - kBoardOrigin) / kCellSize;
  };
  return {index(x), index(y)};
}

void MoveCursorTo(CellPosition cell) {
  cursor.x = CellPixel(cell.col);
  cursor.y = CellPixel(cell.row);
}

void SlideTile(std::int32_t col, std::int32_t row) {
  // Rows do not wrap. The board has one gap, so one swap at most.
  for (const CellPosition& step : kDirections) {
    const std::int32_t c = col + step.col;
    const std::int32_t r = row + step.row;
    if (!OnBoard(c, r) || Cell(c, r) != kGapTile) continue;
    Cell(c, r) = Cell(col, row);
    Cell(col, row) = kGapTile;
    return;
  }
}

bool IsSolved() {
  for (std::int32_t i = 0; i < kCellCount; ++i) {
    if (board.cells[i] != i) return false;
  }
  return true;
}

void ResetBoard() {
  board = OrderedBoard();
  cursor.x = kBoardOrigin;
  cursor.y = kBoardOrigin;
}
