// The optimal hint and the par, as the scenes see them. The scenes tell the hint what happens
// to the board and read back what to show; the hint touches no scene state.
#pragma once

#include <cstdint>

#include "platform/platform.h"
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

// Once the window shows: starts the worker, which reads the tables while the loop draws its
// first frames and posts to the window once they are in (where the backend has no thread, they
// are read here). A bad or missing table file leaves the hint off with one line for whoever
// watches; the game plays on.
void StartHints(plat::HWND window);
// Each frame: true once, with the file as the game names it and the system's code for the
// reason, when the tables turned out missing or damaged; the player is told in a box.
bool TakeHintTablesFailure(const char** file, std::uint32_t* error);
// False once the tables are known to be unusable: the rules then say the hint is off.
bool HintsAvailable();
// For tests that accept the tables themselves: the hint and the par on at once.
void BeginHints();
// After the loop: stops the worker.
void StopHints();
// After the shuffle: the par and the first solution are asked for.
void HintNewGame();
// After each slide and undo, with the cell the gap moved into.
void HintAfterSlide(CellPosition gap);
// On H, then every play frame: they take answers in and hand the worker new boards. Each
// returns true when a hint starts showing, so the scene moves the cursor to it.
bool AskForHint();
bool PollHints();
// Every clear frame until the par is known. Without a worker the par is solved only here, so
// replays pay for it once a game and only when it is shown.
void PollPar();
