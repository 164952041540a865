// The title screen: the ordered board, the rules, A to start a game, D to reset the ranking.
#include "app/main_loop.h"
#include "input/input.h"
#include "puzzle/shuffle.h"
#include "ranking/ranking.h"
#include "scenes/board_view.h"
#include "scenes/game_state.h"
#include "scenes/mascots.h"
#include "scenes/scenes.h"
#include "scenes/sheets.h"

namespace {

struct PlacedText {
  int x;
  int y;
  const char* text;
};

constexpr PlacedText kTitleTexts[] = {
    {458, 100, "***遊び方***"},
    {428, 130, "矢印キー：移動"},
    {428, 150, "Ａボタン　：動かす"},
    {428, 170, "　　　　  　 （スタート）"},
    {428, 190, "ＥＳＣ　　  ：終了　"},
    {428, 230, "Ｄボタン　：Ranking初期化"},
    {428, 270, "←のように並べ直しなさい"},
};

void DrawTitleScreen() {
  CopyRegion(SheetBackground, 0, 0, 678, 416, 0, 0);
  CopyRegion(SheetFrame, 40, 40, 336, 336, 0, 0);
  CopyRegion(SheetIcons, 440, 24, 160, 40, 0, 20);
  DrawTitleMascots();
  // The gap's face too: on the title it completes the picture.
  DrawBoardTiles(true);
  for (const PlacedText& line : kTitleTexts) DrawFixedText(line.x, line.y, line.text);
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
    if (!gameState.shuffled) ShuffleBoard();
    gameState.scene = ScenePlaying;
  }
  if (inputState.buttons[ButtonD] == ButtonPressed) AskToResetRanking();
}
