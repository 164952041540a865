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

namespace {

struct PlacedText {
  int x;
  int y;
  const char* text;
};

constexpr PlacedText kTitleTexts[] = {
    {kTextColumnX + 30, 100, "***遊び方***"},
    {kTextColumnX, 130, "矢印キー：移動"},
    {kTextColumnX, 150, "Ａボタン　：動かす"},
    {kTextColumnX, 170, "　　　　  　 （スタート）"},
    {kTextColumnX, 190, "Ｈボタン　：ヒント"},
    {kTextColumnX, 210, "Ｚボタン　：一手戻す"},
    {kTextColumnX, 230, "ＥＳＣ　　  ：終了　"},
    {kTextColumnX, 250, "Ｄボタン　：Ranking初期化"},
    {kTextColumnX, 280, "←のように並べ直しなさい"},
};

void DrawTitleScreen() {
  DrawBackdrop();
  CopyRegion(SheetIcons, kTitleStripX, kTitleStripY, kTitleStrip.width, kTitleStrip.height,
             kTitleStrip.x, kTitleStrip.y);
  DrawTitleMascots();
  // The gap's face too: on the title it completes the picture.
  DrawBoardTiles(true);
  for (const PlacedText& line : kTitleTexts) DrawFixedText(line.x, line.y, line.text);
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
  if (plat::MessageBoxA(MainWindow, "初期化しますか？", "Ranking初期化", plat::MB_YESNO) !=
      plat::IDYES) {
    return;
  }
  gameState.rankingResetRequested = 1;
  UpdateRanking();
}

}  // namespace

void DrawTitleScene() {
  DrawTitleScreen();
  if (inputState.buttons[ButtonA] == ButtonPressed) {
    if (!gameState.shuffled) StartShuffledGame();
    gameState.scene = ScenePlaying;
  }
  if (inputState.buttons[ButtonD] == ButtonPressed) AskToResetRanking();
}
