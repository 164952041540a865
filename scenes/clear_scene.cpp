// The clear screen: the completed picture, the mascots, the ranking, A back to the title.
#include "input/input.h"
#include "ranking/ranking.h"
#include "scenes/game_state.h"
#include "scenes/mascots.h"
#include "scenes/scenes.h"
#include "scenes/sheets.h"

void DrawClearScene() {
  CopyRegion(SheetBackground, 0, 0, 678, 416, 0, 0);
  CopyRegion(SheetFrame, 40, 40, 336, 336, 0, 0);
  CopyRegion(SheetPicture, 48, 48, 320, 320, 0, 0);
  DrawClearMascots();
  // Enters the result on the scene's first frame, before A is looked at.
  UpdateRanking();
  DrawFixedText(418, 280, "Ａボタン：タイトル");
  if (inputState.buttons[ButtonA] != ButtonPressed) return;
  gameState.scene = SceneTitle;
  gameState.elapsedSeconds = 0;
  gameState.timerStarted = 0;
  gameState.resultRecorded = 0;
  gameState.shuffled = 0;
  gameState.mascotsInitialized = 0;
}
