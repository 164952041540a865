// The random walk of the gap that scrambles a solved board.
#pragma once

#include <cstdint>

#include "puzzle/board.h"

inline constexpr int kShuffleMoves = 500;

// On a solved board: walks the gap kShuffleMoves accepted steps with rand(), leaves the cursor
// on the gap and returns the gap's cell. When walk is given, it receives each accepted step's
// Direction.
CellPosition ShuffleBoard(std::uint8_t (*walk)[kShuffleMoves] = nullptr);
