// One frame: count it, poll the buttons, run the current scene, copy the back buffer out, then
// tell the player of any file that failed meanwhile.
#include "scenes/frame_tick.h"

#include "hint/hint.h"
#include "input/input.h"
#include "ranking/failure_notice.h"
#include "ranking/ranking.h"
#include "scenes/game_state.h"
#include "scenes/scenes.h"
#include "scenes/screen.h"

namespace {

plat::DWORD frameTime = 0;
bool frameDrawn = true;
// The scene whose picture the last drawn frame left: a scene that changed since draws anew.
Scene drawnScene = SceneTitle;

void RunScenes() {
  // A save or reset that waits for another program's lock tries again, between the frames.
  ContinueRankingWork();
  if (gameState.scene == SceneTitle) DrawTitleScene();
  // Read again: a game started on the title plays its first frame in this same tick.
  if (gameState.scene == ScenePlaying) {
    DrawPlayScene();
  } else if (gameState.scene == SceneCleared) {
    DrawClearScene();
  }
}

}  // namespace

void FrameTick() {
  frameTime = plat::timeGetTime();
  gameState.frameCount += 1;
  PollInput();
  drawnScene = gameState.scene;
  RunScenes();
  plat::HDC windowDC = plat::GetDC(MainWindow);
  plat::BitBlt(windowDC, 0, 0, kScreenWidth, kScreenHeight, BackBuffer, 0, 0, plat::SRCCOPY);
  plat::ReleaseDC(MainWindow, windowDC);
  // The tables are told of once, over the first picture that shows the game plays on.
  const char* tables = nullptr;
  std::uint32_t error = 0;
  if (TakeHintTablesFailure(&tables, &error)) NoteFailure(FailureHintOff, tables, error);
  // Only now, over a picture that shows what became of the result.
  ShowNotedFailures(MainWindow);
}

void QuietFrameTick(plat::DWORD due) {
  frameTime = due;
  gameState.frameCount += 1;
  PollInputAtRest();
  frameDrawn = false;
  RunScenes();
  frameDrawn = true;
  ShowNotedFailures(MainWindow);
}

plat::DWORD FrameTime() { return frameTime; }

bool FrameDrawn() { return frameDrawn; }

std::uint32_t FramesUntilPictureChanges(plat::DWORD firstDue, plat::DWORD period) {
  // A scene left in this frame, or one whose first frame has yet to draw its picture.
  if (gameState.scene != drawnScene || !SheetLoaded[SheetBackground]) return 1;
  // A waiting save may change the panel in any frame, and tries the lock in each.
  if (RankingWorkPending()) return 1;
  switch (gameState.scene) {
    case SceneTitle:
      return TitleFramesUntilChange();
    case ScenePlaying:
      return PlayFramesUntilChange(firstDue, period);
    case SceneCleared:
      return ClearFramesUntilChange();
  }
  return 1;
}
