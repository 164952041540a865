// The optimal hint and the par, as the scenes see them. The scenes tell the hint what happens
// to the board and read back what to show; the hint touches no scene state.
#pragma once

#include <cstdint>

#include "puzzle/board.h"

inline constexpr std::int32_t kHintMarkFrames = 60;

// What the scenes show; only the hint writes it.
struct HintShown {
  std::int32_t markFrames;  // frames the hinted tile stays marked
  CellPosition markCell;    // the tile to slide while the mark lasts
  std::int32_t waiting;     // H was pressed before the answer came
  std::int32_t par;         // the shuffled board's fewest moves; 0 until known
};

extern HintShown hintShown;

// Called by WinMain once the window shows: reads the tables and starts the worker. A bad or
// missing table file leaves the hint off with one line for whoever watches; the game plays on.
void StartHints();
// Called by StartHints once the tables are accepted, and by tests that accept them themselves.
void BeginHints();
// Called by WinMain after the loop: stops the worker.
void StopHints();
// Called by the title after the shuffle: the par and the first solution are asked for.
void HintNewGame();
// Called after each slide and undo with the cell the gap moved into.
void HintAfterSlide(CellPosition gap);
// Called by the play scene on H, then every frame: takes answers in and hands the worker new
// boards. Each returns true when a hint starts showing, so the scene moves the cursor to it.
bool AskForHint();
bool PollHints();
// Called by the clear scene every frame until the par is known. Without a worker the par is
// solved only here, so replays pay for it once a game and only when it is shown.
void PollPar();
