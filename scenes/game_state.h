// The one record of the game's progress and the scenes it moves between.
#pragma once

#include <cstdint>

enum Scene : std::int32_t {
  SceneTitle = 0,
  ScenePlaying = 1,
  SceneCleared = 2,
};

struct GameState {
  Scene scene;
  std::int32_t selectedCol;
  std::int32_t selectedRow;
  std::int32_t shuffled;
  std::int32_t elapsedSeconds;
  std::int32_t resultRecorded;
  std::int32_t timerStarted;
  std::int32_t mascotsInitialized;
  std::int32_t rankingResetRequested;
  std::uint32_t frameCount;
  std::int32_t appActive;
  std::int32_t moves;     // slides and undos since the shuffle
  std::int32_t par;       // the shuffled board's optimal length; 0 until it is known
  std::int32_t hintUsed;  // a game with a hint is shown but not ranked
};

// All fields 0 at start; written by the scenes and the window procedure (appActive).
extern GameState gameState;

// For both returns to the title: the per-game fields back to 0.
// The board and the cursor are the caller's business (the play scene puts them back; the clear
// scene leaves them as solved).
void ReturnToTitle();
