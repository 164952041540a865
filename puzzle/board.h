// The 4x4 board, the selection cursor, the slide rule and the solved test.
#pragma once

#include <cstdint>

inline constexpr int kBoardSide = 4;
inline constexpr int kBoardOrigin = 48;
inline constexpr int kCellSize = 80;
inline constexpr int kCursorMax = 288;
inline constexpr std::int32_t kGapTile = 15;

struct Board {
  std::int32_t cells[kBoardSide * kBoardSide];
};

struct Cursor {
  std::int32_t x;
  std::int32_t y;
  std::int32_t stepX;
  std::int32_t stepY;
};

struct CellPosition {
  std::int32_t col;
  std::int32_t row;
};

extern Board board;
extern Cursor cursor;

CellPosition CursorCell();
void MoveCursorUp();
void MoveCursorDown();
void MoveCursorLeft();
void MoveCursorRight();
void SlideTile(std::int32_t col, std::int32_t row);
bool IsSolved();
void ResetBoard();
