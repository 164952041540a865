// The optimal hint and the par. The solver's tables are read at start-up; each new board is
// solved on a worker thread (in the loop itself where the backend has none, as in replays), and
// a solution is kept while the player follows it.
#pragma once

#include <cstdint>

#include "puzzle/board.h"
#include "solver/solver.h"

inline constexpr std::int32_t kHintMarkFrames = 60;

struct HintState {
  std::int32_t tablesReady;
  std::uint32_t boardSerial;  // counts the board's changes
  // The board whose solution is the path from pathStep on, if equal to boardSerial. A slide off
  // it keeps a longer solution (the slide back, then the rest), known optimal or not by least.
  std::uint32_t pathSerial;
  std::uint32_t parSerial;  // the shuffled board, whose length is the par
  std::int32_t pathLength;
  std::int32_t pathStep;
  std::uint8_t path[kMaxSolutionMoves];  // the cells the gap moves into
  // The fewest moves the board before each step needs, as far as known; the path is optimal
  // from a step whose entry is the moves left. Steps from pathFirst on lead one to the next.
  std::int8_t least[kMaxSolutionMoves + 1];
  std::int32_t pathFirst;
  std::int32_t firstGap;              // the gap's cell on the board before step pathFirst
  std::int32_t gapCell;               // the gap's cell now
  std::int32_t shuffled[kCellCount];  // the par's board
  std::int32_t parAsked;
  std::int32_t wanted;      // H was pressed before the answer came
  std::int32_t markFrames;  // frames the hinted tile stays marked
  CellPosition markCell;
};

extern HintState hintState;

// Called by WinMain once the window shows: reads the tables and starts the worker. A bad or
// missing table file leaves the hint off with one line for whoever watches; the game plays on.
void StartHints();
// Called by WinMain after the loop: stops the worker.
void StopHints();
// Called by the title after the shuffle: the par and the first solution are asked for.
void HintNewGame();
// Called after each slide and undo with the cell the gap moved into.
void HintAfterSlide(CellPosition gap);
// Called by the play scene on H: marks the next tile, now or once the answer comes.
void AskForHint();
// Called by the play scene every frame: takes answers in, hands the worker new boards.
void PollHints();
// Called by the clear scene every frame until the par is known. Without a worker the par is
// solved only here, so replays pay for it once a game and only when it is shown.
void PollPar();
