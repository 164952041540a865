// The random walk of the gap that scrambles a solved board.
#pragma once

inline constexpr int kShuffleMoves = 500;

struct ShuffleStep {
  int col;
  int row;
};

// Indexed by the direction the gap moves: up, down, left, right.
inline constexpr ShuffleStep kShuffleDirections[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// Called by the title scene on a solved board; leaves the cursor on the gap.
void ShuffleBoard();
