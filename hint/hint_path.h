// The known solution of the board on screen, carried over the player's slides: followed, taken
// back, or left, where the slide back and the rest stay a solution, perhaps not the shortest.
#pragma once

#include <cstdint>

#include "puzzle/board.h"
#include "solver/solver.h"

struct HintPath {
  std::uint32_t boardSerial;  // counts the board's changes
  // The board whose solution is the path from pathStep on, if equal to boardSerial. A slide off
  // it keeps a longer solution (the slide back, then the rest), known optimal or not by least.
  std::uint32_t pathSerial;
  std::int32_t pathLength;
  std::int32_t pathStep;
  std::uint8_t path[solver::kMaxSolutionMoves];  // the cells the gap moves into
  // The fewest moves the board before each step needs, as far as known; the path is optimal
  // from a step whose entry is the moves left. Steps from pathFirst on lead one to the next.
  std::int8_t least[solver::kMaxSolutionMoves + 1];
  std::int32_t pathFirst;
  std::int32_t firstGap;  // the gap's cell on the board before step pathFirst
  std::int32_t gapCell;   // the gap's cell now
};

extern HintPath hintPath;

// Called on a new game: a new board, no path.
void NewHintBoard(const std::int32_t (&cells)[kCellCount]);
// Called on each slide and undo: the board changes, and the path follows when it can.
void SlideHintBoard(int gapTo);
// A path for the board on screen, and one known to be the shortest.
bool PathHeld();
bool PathKnown();
// The moves left on the held path, and the fewest the board needs as far as known.
int PathMovesLeft();
int PathLeastLeft();
// The cell of the path's next slide.
int PathNextCell();
// An answer for the board on screen: a shortest solution, or none shorter than the held path.
void KeepPath(const solver::Solution& solution);
void TrustPath();
