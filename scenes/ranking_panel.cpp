// The clear screen's ranking: the result's entry on the first frame, the reset, the panel.
#include <algorithm>
#include <cstdint>

#include "ranking/ranking.h"
#include "scenes/frame_tick.h"
#include "scenes/game_state.h"
#include "scenes/scenes.h"
#include "scenes/sheet_regions.h"
#include "scenes/sheets.h"
#include "texts/texts.h"

namespace {

void CopyGlyphs(const SheetRegion& r, int x, int y) {
  CopyRegion(SheetGlyphs, x, y, r.width, r.height, r.x, r.y);
}

// The longest time the column shows: five digits fill the room before its right edge. A
// longer one (a day-long game, or a damaged rank.dat) is shown as this, the clock's top.
constexpr std::uint32_t kShownSecondsMax = 99999;
constexpr int kSecondsRight = kPanelSecondsX + 3 * kDigitWidth;
constexpr int kPanelGap = 4;  // between a number and what stands left of it

// Seconds end where three digits end and grow leftwards, toward the place or the label left of
// them, so the dates and the moves keep their places whatever the time.
void DrawSeconds(int y, std::uint32_t seconds, int leftmost) {
  char buffer[256];
  const int length = plat::wsprintfA(buffer, "%03u", std::min(seconds, kShownSecondsMax));
  const int x = std::max(kSecondsRight - kDigitWidth * length, leftmost);
  DrawDigits(BackBuffer, x, y, buffer);
}

void DrawPanelRow(int r) {
  char buffer[256];
  const int y = kPanelFirstRowY + kPanelRowStep * r;
  plat::wsprintfA(buffer, "%d", r + 1);
  DrawDigits(BackBuffer, kPanelPlaceX, y, buffer);
  DrawSeconds(y, RankingTable[r].seconds, kPanelPlaceX + kDigitWidth + kPanelGap);
  plat::TextOutA(BackBuffer, kPanelDateX, y, RankingTable[r].dateText,
                 DateTextLength(RankingTable[r].dateText));
}

void DrawPanelHeadings() {
  CopyGlyphs(kHeadingPlace, kPanelPlaceHeadingX, kPanelHeadingY);
  CopyGlyphs(kHeadingSeconds, kPanelSecondsHeadingX, kPanelHeadingY);
  CopyGlyphs(kHeadingDate, kPanelDateX, kPanelHeadingY);
}

// In place of the five rows when the stored ranking could not be read: places made up from an
// empty table would tell the player a ranking that does not exist.
void DrawUnreadNotice() {
  const TextId kLines[] = {TextUnreadFirstLine, TextUnreadSecondLine};
  for (int i = 0; i < 2; ++i) {
    const char* line = GameText(kLines[i]);
    plat::TextOutA(BackBuffer, kPanelPlaceX, kPanelFirstRowY + kPanelRowStep * (i + 1), line,
                   plat::lstrlenA(line));
  }
}

// This game's moves beside "now", with the par once it is known, and the note of a hint.
void DrawMovesAndPar() {
  if (gameState.par > 0) {
    DrawGameText(kPanelDateX, kPanelLatestY - 2, TextClearMovesPar, gameState.moves, gameState.par);
  } else {
    DrawGameText(kPanelDateX, kPanelLatestY - 2, TextClearMoves, gameState.moves);
  }
  if (gameState.hintUsed)
    DrawFixedText(kPanelHintNoteX, kPanelKeyLineY, GameText(TextClearHintNote));
}

}  // namespace

void DrawRankingPanel() {
  if (!FrameDrawn()) return;
  DrawPanelHeadings();
  CopyRegion(SheetClear, kPanelBadgeX, kPanelBadgeY, kClearBanner.width, kClearBanner.height,
             kClearBanner.x, kClearBanner.y);
  if (RankingUnread) {
    DrawUnreadNotice();
  } else {
    for (int r = 0; r < kRankPlaces; ++r) DrawPanelRow(r);
  }
  CopyGlyphs(kLatestLabel, kPanelPlaceX, kPanelLatestY);
  // The marker stands one pixel below its row's digits; with nothing read, the result stands
  // alone in its own row.
  const int markerRow = RankingUnread ? kLatestRecord : LatestRankIndex;
  CopyGlyphs(kLatestMarker, kPanelMarkerX, kPanelFirstRowY + 1 + kPanelRowStep * markerRow);
  if (markerRow == kLatestRecord) {
    DrawSeconds(kPanelLatestY, static_cast<std::uint32_t>(gameState.elapsedSeconds),
                kPanelPlaceX + kLatestLabel.width + kPanelGap);
  }
  DrawMovesAndPar();
}

void UpdateRanking() {
  if (gameState.rankingResetRequested) {
    gameState.rankingResetRequested = 0;
    ResetRanking(MainWindow);
    return;
  }
  if (!gameState.resultRecorded) {
    gameState.resultRecorded = 1;
    // A game helped by the hint is shown as "now" but kept out of the best five.
    if (gameState.hintUsed) {
      ShowUnrankedResult(static_cast<std::uint32_t>(gameState.elapsedSeconds));
    } else {
      EnterResult(static_cast<std::uint32_t>(gameState.elapsedSeconds));
    }
  }
  DrawRankingPanel();
}
