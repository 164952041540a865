// The play screen: cursor moves, slides, undo, the hint, the pause question, the seconds clock
// and the move counter, the solved test.
#include <algorithm>

#include "hint/hint.h"
#include "input/input.h"
#include "puzzle/board.h"
#include "puzzle/slide_history.h"
#include "scenes/animation_phase.h"
#include "scenes/board_view.h"
#include "scenes/frame_tick.h"
#include "scenes/game_state.h"
#include "scenes/mascots.h"
#include "scenes/scenes.h"
#include "scenes/sheets.h"
#include "texts/texts.h"

namespace {

plat::DWORD timerMark = 0;

bool Pressed(LogicalButton button) { return inputState.buttons[button] == ButtonPressed; }

// True when the player chose to go back to the title.
bool AskToPause() {
  return plat::MessageBoxA(MainWindow, GameText(TextPauseQuestion), GameText(TextPauseCaption),
                           plat::MB_YESNO) == plat::IDYES;
}

// The cursor is lit in phases 1 to 29.
constexpr std::uint32_t kCursorLitLast = 29;

bool CursorLit(std::uint32_t frameCount) { return PhaseIn(frameCount, kCursorLitLast); }

// Frames until the count shows one more second, the frames falling due from firstDue on.
std::uint32_t FramesUntilNextSecond(plat::DWORD firstDue, plat::DWORD period) {
  const auto left = static_cast<std::int32_t>(timerMark + 1000 - firstDue);
  if (left <= 0 || period == 0) return 1;
  return (static_cast<std::uint32_t>(left) + period - 1) / period + 1;
}

void DrawBlinkingCursor() {
  // A hinted tile's cursor stays lit while the mark lasts.
  if (!CursorLit(gameState.frameCount) && hintShown.markFrames == 0) return;
  // The cursor sheet holds the image at x 0 and its mask one cell to the right.
  CopyMasked(SheetCursor, cursor.x, cursor.y, kCellSize, kCellSize, kCellSize, 0, 0, 0);
}

// Slides the selected tile; a slide that moved something counts and can be undone.
void SlideSelected() {
  const CellPosition tile = {gameState.selectedCol, gameState.selectedRow};
  const std::int32_t before = board.cells[tile.row * kBoardSide + tile.col];
  SlideTile(tile.col, tile.row);
  if (before == kGapTile || board.cells[tile.row * kBoardSide + tile.col] != kGapTile) return;
  // The gap moved into the tile's cell; the tile is now in the one beside it.
  for (const CellPosition& step : kDirections) {
    const CellPosition next = {tile.col + step.col, tile.row + step.row};
    if (OnBoard(next.col, next.row) && board.cells[next.row * kBoardSide + next.col] == before) {
      RecordSlide(next);
    }
  }
  gameState.moves += 1;
  HintAfterSlide(tile);
}

void UndoLastSlide() {
  CellPosition gap;
  if (!UndoSlide(&gap)) return;
  // An undo is a move too, so a ranked game's moves tell what the player did.
  gameState.moves += 1;
  HintAfterSlide(gap);
}

// The hint's line under the keys: the tile to slide while the mark lasts, or that one is coming.
void DrawHintLine() {
  if (hintShown.markFrames > 0) {
    const CellPosition tile = hintShown.markCell;
    DrawGameText(kTextColumnX, 260, TextHintMove,
                 board.cells[tile.row * kBoardSide + tile.col] + 1);
  } else if (hintShown.waiting) {
    DrawFixedText(kTextColumnX, 260, GameText(TextHintThinking));
  }
}

// The hint's answers: the cursor goes to a hinted tile, and the game is no longer ranked.
void TakeHints() {
  bool shown = Pressed(ButtonH) && AskForHint();
  shown = PollHints() || shown;
  if (shown) {
    MoveCursorTo(hintShown.markCell);
    gameState.hintUsed = 1;
  }
  gameState.par = hintShown.par;
}

}  // namespace

void TickSecondsTimer() {
  if (!gameState.timerStarted) {
    timerMark = FrameTime();
    gameState.timerStarted = 1;
  }
  const plat::DWORD now = FrameTime();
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
  DrawFixedText(kTextColumnX, 100, GameText(TextPlayTimeHeading));
  DrawGameText(kTextColumnX, 120, TextPlaySeconds, gameState.elapsedSeconds);
  DrawGameText(kTextColumnX, 140, TextPlayMoves, gameState.moves);
  DrawFixedText(kTextColumnX, 170, GameText(TextPlayKeyS));
  DrawFixedText(kTextColumnX, 190, GameText(TextPlayEscape));
  DrawFixedText(kTextColumnX, 210, GameText(HintsAvailable() ? TextPlayKeyH : TextPlayKeyHOff));
  DrawFixedText(kTextColumnX, 230, GameText(TextPlayKeyZ));
  DrawHintLine();
}

std::uint32_t PlayFramesUntilChange(plat::DWORD firstDue, plat::DWORD period) {
  if (!gameState.timerStarted || !gameState.mascotsInitialized) return 1;
  std::uint32_t frames = FramesUntilMascotsChange();
  frames = std::min(frames, FramesUntilNextSecond(firstDue, period));
  // The mark's last frame is the one whose poll ends it; till then the cursor stays lit.
  if (hintShown.markFrames > 0) {
    frames = std::min(frames, static_cast<std::uint32_t>(hintShown.markFrames));
  } else {
    frames = std::min(frames, FramesUntilPhaseEdge(gameState.frameCount, kCursorLitLast));
  }
  return frames;
}

void DrawPlayScene() {
  const CellPosition selected = CursorCell();
  gameState.selectedCol = selected.col;
  gameState.selectedRow = selected.row;
  if (Pressed(ButtonUp)) MoveCursorUp();
  if (Pressed(ButtonDown)) MoveCursorDown();
  if (Pressed(ButtonLeft)) MoveCursorLeft();
  if (Pressed(ButtonRight)) MoveCursorRight();
  if (Pressed(ButtonA)) SlideSelected();
  if (Pressed(ButtonZ) || Pressed(ButtonBackspace)) UndoLastSlide();
  TakeHints();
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
