// The clear screen: the completed picture, the mascots, the ranking, A back to the title.
#include "hint/hint.h"
#include "input/input.h"
#include "scenes/game_state.h"
#include "scenes/mascots.h"
#include "scenes/scenes.h"
#include "scenes/sheets.h"
#include "texts/texts.h"

// The icons hop with the mascots' frames; the panel stays as the first frame left it.
std::uint32_t ClearFramesUntilChange() {
  return FramesUntilMascotFrameChanges(gameState.frameCount);
}

void DrawClearScene() {
  DrawBackdrop();
  CopyRegion(SheetPicture, kBoardOrigin, kBoardOrigin, kBoardPixels, kBoardPixels, 0, 0);
  DrawClearMascots();
  PollPar();
  gameState.par = hintShown.par;
  // Enters the result on the scene's first frame, before A is looked at.
  UpdateRanking();
  DrawFixedText(kPanelPlaceX, kPanelKeyLineY, GameText(TextClearKeyA));
  if (inputState.buttons[ButtonA] != ButtonPressed) return;
  // The board stays as it was solved, and the cursor where the last slide left it.
  ReturnToTitle();
}
