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
};

// All fields 0 at start; written by the scenes, the window procedure and the shuffle.
extern GameState gameState;
