// The play screen: cursor moves, slides, the pause question, the seconds clock, the solved test.
#include "app/main_loop.h"
#include "input/input.h"
#include "puzzle/board.h"
#include "scenes/board_view.h"
#include "scenes/game_state.h"
#include "scenes/mascots.h"
#include "scenes/scenes.h"
#include "scenes/sheets.h"

namespace {

plat::DWORD timerMark = 0;

bool Pressed(LogicalButton button) { return inputState.buttons[button] == ButtonPressed; }

void ReturnToTitle() {
  gameState.scene = SceneTitle;
  gameState.shuffled = 0;
  gameState.timerStarted = 0;
  gameState.mascotsInitialized = 0;
  ResetBoard();
  gameState.elapsedSeconds = 0;
}

// True when the player chose to go back to the title.
bool AskToPause() {
  return plat::MessageBoxA(MainWindow, "タイトルに戻りますかか？", "一時停止中", plat::MB_YESNO) ==
         plat::IDYES;
}

void DrawBlinkingCursor() {
  const std::uint32_t phase = gameState.frameCount % 40;
  if (phase < 1 || phase > 29) return;
  CopyMasked(SheetCursor, cursor.x, cursor.y, kCellSize, kCellSize, 80, 0, 0, 0);
}

}  // namespace

void TickSecondsTimer() {
  if (!gameState.timerStarted) {
    timerMark = plat::timeGetTime();
    gameState.timerStarted = 1;
  }
  const plat::DWORD now = plat::timeGetTime();
  // At most one second a frame, so a long stop adds one second at most.
  if (static_cast<std::int32_t>(now - timerMark) >= 1000) {
    gameState.elapsedSeconds += 1;
    timerMark = now;
  }
}

void DrawPlayField() {
  if (!gameState.mascotsInitialized) InitMascots();
  CopyRegion(SheetBackground, 0, 0, 678, 416, 0, 0);
  CopyRegion(SheetFrame, 40, 40, 336, 336, 0, 0);
  DrawBoardTiles(false);  // the gap shows the empty board beneath
  StepMascots();
  DrawBlinkingCursor();
  DrawMascots();
  DrawFixedText(428, 100, "***経過時間***");
  DrawNumberText(428, 120, "　　　　%d秒", gameState.elapsedSeconds);
  DrawFixedText(428, 170, "Ｓボタン：タイトル");
  DrawFixedText(428, 190, "ＥＳＣ    ：終了　");
}

void DrawPlayScene() {
  const CellPosition selected = CursorCell();
  gameState.selectedCol = selected.col;
  gameState.selectedRow = selected.row;
  if (Pressed(ButtonUp)) MoveCursorUp();
  if (Pressed(ButtonDown)) MoveCursorDown();
  if (Pressed(ButtonLeft)) MoveCursorLeft();
  if (Pressed(ButtonRight)) MoveCursorRight();
  if (Pressed(ButtonA)) SlideTile(gameState.selectedCol, gameState.selectedRow);
  if (Pressed(ButtonS)) {
    // The frame tick presents the previous picture again; this frame draws nothing.
    if (AskToPause()) ReturnToTitle();
    return;
  }
  TickSecondsTimer();
  DrawPlayField();
  if (IsSolved()) gameState.scene = SceneCleared;
}
