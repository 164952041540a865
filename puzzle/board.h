// The 4x4 board, the selection cursor, the slide rule and the solved test.
#pragma once

#include <cstdint>

// The board's geometry: everything else about its size follows from these three.
inline constexpr int kBoardSide = 4;
inline constexpr int kCellSize = 80;
inline constexpr int kBoardOrigin = 48;  // back-buffer pixels, on both axes

inline constexpr int kCellCount = kBoardSide * kBoardSide;
inline constexpr int kBoardPixels = kBoardSide * kCellSize;
// The top-left corner of the last column or row: the cursor never goes further.
inline constexpr int kCursorMax = kBoardOrigin + kCellSize * (kBoardSide - 1);
// The tiles are 0 .. kCellCount - 2; the one value left over marks the gap.
inline constexpr std::int32_t kGapTile = kCellCount - 1;

struct Board {
  std::int32_t cells[kCellCount];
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

// The four orthogonal steps, in the order the slide looks for the gap and the shuffle draws
// its moves: up, down, left, right.
enum Direction : int { DirectionUp = 0, DirectionDown, DirectionLeft, DirectionRight };
inline constexpr CellPosition kDirections[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
inline constexpr Direction kOpposite[4] = {DirectionDown, DirectionUp, DirectionRight,
                                           DirectionLeft};

extern Board board;
extern Cursor cursor;

// The pixel position of a cell's top-left corner on one axis.
constexpr std::int32_t CellPixel(std::int32_t index) { return kBoardOrigin + kCellSize * index; }
bool OnBoard(std::int32_t col, std::int32_t row);

// Each play frame: the cursor moves on arrow presses.
CellPosition CursorCell();
void MoveCursorUp();
void MoveCursorDown();
void MoveCursorLeft();
void MoveCursorRight();
// The cell under a back-buffer pixel; OnBoard tells whether the pixel is on the board.
CellPosition CellAt(std::int32_t x, std::int32_t y);
// Called for a click on a cell while playing: the cursor jumps to it.
void MoveCursorTo(CellPosition cell);
// On A, and for each step of the shuffle: swaps with the gap when it is a neighbour.
void SlideTile(std::int32_t col, std::int32_t row);
bool IsSolved();
// Called when a game returns to the title: the ordered board, the cursor in the first cell.
void ResetBoard();
