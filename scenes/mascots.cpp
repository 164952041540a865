// The walker and the watcher: the play screen's walk-rest-return cycle and the still poses.
#include "scenes/mascots.h"

#include "scenes/animation_phase.h"
#include "scenes/game_state.h"
#include "scenes/sheet_regions.h"
#include "scenes/sheets.h"

MascotState mascotState = {};

namespace {

constexpr int kMascotSize = 48;
constexpr int kWalkLeftEnd = 380;
constexpr int kWalkRightEnd = 570;
constexpr int kTurnsBeforeRest = 3;
constexpr int kRowResting = 0;
constexpr int kRowWalkingLeft = 4;
constexpr int kRowWalkingRight = 6;

// Where the mascots stand: the walker's start (and its pose on the title), the watcher, and
// the icons above their heads; the clear screen has its own places.
constexpr int kWalkerY = 20;
constexpr int kWatcherX = 620;
constexpr int kWatcherY = 20;
constexpr int kWalkerIconOffsetX = -10;
constexpr int kWatcherIconX = 610;
constexpr int kIconY = 0;
constexpr int kClearWalkerX = 450;
constexpr int kClearWatcherX = 580;
constexpr int kClearMascotY = 10;
// The mascots show their first picture in phases 1 to 19.
constexpr std::uint32_t kMascotFrameALast = 19;
// The cheering icons hop between two pairs of places on frames A and B.
constexpr int kClearIconsA[2] = {430, 560};
constexpr int kClearIconsB[2] = {498, 628};

void DrawWalker(int row, int x, int y) {
  const int frameY = kMascotSize * row + (MascotFrameA(gameState.frameCount) ? 0 : kMascotSize);
  CopyRegion(SheetWalker, x, y, kMascotSize, kMascotSize, 0, frameY);
}

void DrawWatcher(int x, int y) {
  const int frameY = MascotFrameA(gameState.frameCount) ? 0 : kMascotSize;
  CopyRegion(SheetWatcher, x, y, kMascotSize, kMascotSize, 0, frameY);
}

void DrawIcon(int icon, int x, int y) {
  CopyRegion(SheetIcons, x, y, kIconSize, kIconSize, kIconSize * icon, 0);
}

void SetIcons(int icon) {
  mascotState.walkerIcon = icon;
  mascotState.watcherIcon = icon;
}

void StepWalking() {
  mascotState.walkerX += mascotState.walkerDx;
  if (mascotState.walkerX <= kWalkLeftEnd || mascotState.walkerX >= kWalkRightEnd) {
    mascotState.walkerDx = -mascotState.walkerDx;
    mascotState.bounceCount += 1;
    mascotState.walkerRow += mascotState.rowStep;
    mascotState.rowStep = -mascotState.rowStep;
  }
}

// The rest and the walk back run on the game clock, so they stand still when it does.
void StepResting() {
  const std::int32_t seconds = gameState.elapsedSeconds;
  if (!mascotState.resting) {
    mascotState.resting = 1;
    mascotState.restMark = seconds;
    SetIcons(1);
    mascotState.walkerRow = kRowResting;
  }
  if (seconds > mascotState.restMark + 5) SetIcons(2);
  if (seconds > mascotState.restMark + 10) {
    SetIcons(4);
    mascotState.walkerRow = kRowWalkingLeft;
    mascotState.walkerX -= 2;
    if (mascotState.walkerX <= kWalkLeftEnd) {
      mascotState.bounceCount = 0;
      mascotState.walkerIcon = 0;
      mascotState.watcherIcon = 3;
      mascotState.walkerRow = kRowWalkingRight;
      mascotState.resting = 0;
      mascotState.walkerDx = 2;
      mascotState.rowStep = -2;
    }
  }
}

}  // namespace

bool MascotFrameA(std::uint32_t frameCount) { return PhaseIn(frameCount, kMascotFrameALast); }

std::uint32_t FramesUntilMascotFrameChanges(std::uint32_t frameCount) {
  return FramesUntilPhaseEdge(frameCount, kMascotFrameALast);
}

std::uint32_t FramesUntilMascotsChange() {
  // Walking, about to rest, or walking back: the walker moves every frame.
  const bool standing = mascotState.bounceCount >= kTurnsBeforeRest && mascotState.resting &&
                        gameState.elapsedSeconds <= mascotState.restMark + 10;
  return standing ? FramesUntilMascotFrameChanges(gameState.frameCount) : 1;
}

void InitMascots() {
  gameState.mascotsInitialized = 1;
  mascotState = {kWalkLeftEnd, kWalkerY, 2, 0, kRowWalkingRight, -2, 0, 3, 0, 0};
}

void StepMascots() {
  if (mascotState.bounceCount < kTurnsBeforeRest) {
    StepWalking();
  } else {
    StepResting();
  }
}

void DrawMascots() {
  DrawWalker(mascotState.walkerRow, mascotState.walkerX, mascotState.walkerY);
  DrawWatcher(kWatcherX, kWatcherY);
  DrawIcon(mascotState.walkerIcon, mascotState.walkerX + kWalkerIconOffsetX, kIconY);
  DrawIcon(mascotState.watcherIcon, kWatcherIconX, kIconY);
}

void DrawTitleMascots() {
  DrawWalker(kRowResting, kWalkLeftEnd, kWalkerY);
  DrawWatcher(kWatcherX, kWatcherY);
}

void DrawClearMascots() {
  DrawWalker(kRowResting, kClearWalkerX, kClearMascotY);
  DrawWatcher(kClearWatcherX, kClearMascotY);
  if (MascotFrameA(gameState.frameCount)) {
    DrawIcon(4, kClearIconsA[0], kIconY);
    DrawIcon(4, kClearIconsA[1], kIconY);
  } else {
    DrawIcon(5, kClearIconsB[0], kIconY);
    DrawIcon(5, kClearIconsB[1], kIconY);
  }
}
