// The title screen: the ordered board, the rules, A to start a game, D to reset the ranking.
#include "hint/hint.h"
#include "input/input.h"
#include "puzzle/shuffle.h"
#include "puzzle/slide_history.h"
#include "scenes/board_view.h"
#include "scenes/game_state.h"
#include "scenes/mascots.h"
#include "scenes/scenes.h"
#include "scenes/sheet_regions.h"
#include "scenes/sheets.h"
#include "texts/texts.h"

namespace {

struct PlacedText {
  int x;
  int y;
  TextId text;
};

constexpr PlacedText kTitleTexts[] = {
    {kTextColumnX + 30, 100, TextTitleHeading}, {kTextColumnX, 130, TextTitleArrows},
    {kTextColumnX, 150, TextTitleKeyA},         {kTextColumnX, 170, TextTitleStart},
    {kTextColumnX, 190, TextTitleKeyH},         {kTextColumnX, 210, TextTitleKeyZ},
    {kTextColumnX, 230, TextTitleEscape},       {kTextColumnX, 250, TextTitleKeyD},
    {kTextColumnX, 280, TextTitleGoal},
};

void DrawTitleScreen() {
  DrawBackdrop();
  CopyRegion(SheetIcons, kTitleStripX, kTitleStripY, kTitleStrip.width, kTitleStrip.height,
             kTitleStrip.x, kTitleStrip.y);
  DrawTitleMascots();
  // The gap's face too: on the title it completes the picture.
  DrawBoardTiles(true);
  for (const PlacedText& line : kTitleTexts) {
    // Without the tables the H rule says there is no hint.
    const bool hintOff = line.text == TextTitleKeyH && !HintsAvailable();
    DrawFixedText(line.x, line.y, GameText(hintOff ? TextTitleKeyHOff : line.text));
  }
}

// The selected cell follows the gap, so the press that started the game slides nothing.
void StartShuffledGame() {
  gameState.shuffled = 1;
  const CellPosition gap = ShuffleBoard();
  gameState.selectedCol = gap.col;
  gameState.selectedRow = gap.row;
  ClearHistory();
  HintNewGame();
}

void AskToResetRanking() {
  if (plat::MessageBoxA(MainWindow, GameText(TextResetQuestion), GameText(TextResetQuestionCaption),
                        plat::MB_YESNO) != plat::IDYES) {
    return;
  }
  gameState.rankingResetRequested = 1;
  UpdateRanking();
}

}  // namespace

std::uint32_t TitleFramesUntilChange() {
  return FramesUntilMascotFrameChanges(gameState.frameCount);
}

void DrawTitleScene() {
  DrawTitleScreen();
  if (inputState.buttons[ButtonA] == ButtonPressed) {
    if (!gameState.shuffled) StartShuffledGame();
    gameState.scene = ScenePlaying;
  }
  if (inputState.buttons[ButtonD] == ButtonPressed) AskToResetRanking();
}
