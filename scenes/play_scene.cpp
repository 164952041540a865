// The play screen: cursor moves, slides, the pause question, the seconds clock, the solved test.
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

// True when the player chose to go back to the title.
bool AskToPause() {
  return plat::MessageBoxA(MainWindow, "タイトルに戻りますかか？", "一時停止中", plat::MB_YESNO) ==
         plat::IDYES;
}

void DrawBlinkingCursor() {
  const std::uint32_t phase = gameState.frameCount % 40;
  if (phase < 1 || phase > 29) return;
  // The cursor sheet holds the image at x 0 and its mask one cell to the right.
  CopyMasked(SheetCursor, cursor.x, cursor.y, kCellSize, kCellSize, kCellSize, 0, 0, 0);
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
  DrawBackdrop();
  DrawBoardTiles(false);  // the gap shows the empty board beneath
  StepMascots();
  DrawBlinkingCursor();
  DrawMascots();
  DrawFixedText(kTextColumnX, 100, "***経過時間***");
  DrawNumberText(kTextColumnX, 120, "　　　　%d秒", gameState.elapsedSeconds);
  DrawFixedText(kTextColumnX, 170, "Ｓボタン：タイトル");
  DrawFixedText(kTextColumnX, 190, "ＥＳＣ    ：終了　");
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
    if (AskToPause()) {
      ReturnToTitle();
      ResetBoard();
    }
    return;
  }
  TickSecondsTimer();
  DrawPlayField();
  if (IsSolved()) gameState.scene = SceneCleared;
}
