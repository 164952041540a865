// The game's progress record and the return to the title that every game ends with.
#include "scenes/game_state.h"

GameState gameState = {};

void ReturnToTitle() {
  gameState.scene = SceneTitle;
  gameState.shuffled = 0;
  gameState.timerStarted = 0;
  gameState.mascotsInitialized = 0;
  gameState.elapsedSeconds = 0;
  gameState.moves = 0;
  gameState.par = 0;
  gameState.hintUsed = 0;
  // Always 0 already when the game is left from the play screen.
  gameState.resultRecorded = 0;
}
