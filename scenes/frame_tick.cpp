// One frame: count it, poll the buttons, run the current scene, copy the back buffer out, then
// tell the player of any file that failed meanwhile.
#include "scenes/frame_tick.h"

#include "input/input.h"
#include "ranking/failure_notice.h"
#include "scenes/game_state.h"
#include "scenes/scenes.h"
#include "scenes/screen.h"

void FrameTick() {
  gameState.frameCount += 1;
  PollInput();
  if (gameState.scene == SceneTitle) DrawTitleScene();
  // Read again: a game started on the title plays its first frame in this same tick.
  if (gameState.scene == ScenePlaying) {
    DrawPlayScene();
  } else if (gameState.scene == SceneCleared) {
    DrawClearScene();
  }
  plat::HDC windowDC = plat::GetDC(MainWindow);
  plat::BitBlt(windowDC, 0, 0, kScreenWidth, kScreenHeight, BackBuffer, 0, 0, plat::SRCCOPY);
  plat::ReleaseDC(MainWindow, windowDC);
  // Only now, over a picture that shows what became of the result.
  ShowNotedFailures(MainWindow);
}
