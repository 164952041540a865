// Entering a cleared game's time, the reset from the template, and the ranking panel.
#include "ranking/ranking.h"

#include "app/main_loop.h"
#include "app/window_proc.h"
#include "scenes/game_state.h"
#include "scenes/sheets.h"

namespace {

constexpr int kLatest = kRankPlaces;
constexpr int kMaxDateLength = kDateTextSize - 1;

void SwapRecords(RankRecord& a, RankRecord& b) {
  const RankRecord held = a;
  a = b;
  b = held;
}

void DrawPanelRow(int r) {
  char buffer[256];
  const int y = 100 + 30 * r;
  plat::wsprintfA(buffer, "%d", r + 1);
  DrawDigits(BackBuffer, 418, y, buffer);
  plat::wsprintfA(buffer, "%03d", RankingTable[r].seconds);
  DrawDigits(BackBuffer, 458, y, buffer);
  plat::TextOutA(BackBuffer, 508, y, RankingTable[r].dateText,
                 DateTextLength(RankingTable[r].dateText));
}

}  // namespace

int DateTextLength(const char* dateText) {
  int length = 0;
  while (length < kMaxDateLength && dateText[length] != '\0') ++length;
  return length;
}

void FormatDateText(const plat::SYSTEMTIME& time, char* dateText) {
  char buffer[256];
  // A five-digit year would push the terminator out of the field: keep its last four digits.
  plat::wsprintfA(buffer, "%04d/%02d/%02d %02d:%02d:%02d", time.wYear % 10000, time.wMonth,
                  time.wDay, time.wHour, time.wMinute, time.wSecond);
  const int length = DateTextLength(buffer);
  for (int i = 0; i < length; ++i) dateText[i] = buffer[i];
  dateText[length] = '\0';
}

std::uint8_t SortRanking(RankRecord* table) {
  std::uint8_t latest = kLatest;
  for (int i = 0; i < kLatest; ++i) {
    for (int j = i + 1; j <= kLatest; ++j) {
      if (table[i].seconds <= table[j].seconds) continue;
      if (j == latest) latest = static_cast<std::uint8_t>(i);
      SwapRecords(table[i], table[j]);
    }
  }
  return latest;
}

void EnterResult() {
  gameState.resultRecorded = 1;
  // A ranking that could not be read is shown with the result but never overwritten.
  const bool readable = ReadRankFile(kRankFile, RankingTable);
  RankingTable[kLatest].seconds = static_cast<std::uint32_t>(gameState.elapsedSeconds);
  plat::SYSTEMTIME now;
  plat::GetLocalTime(&now);
  FormatDateText(now, RankingTable[kLatest].dateText);
  LatestRankIndex = SortRanking(RankingTable);
  if (readable) WriteRankFile(kRankFile, RankingTable);
}

void ResetRanking() {
  ReadRankFile(kRankTemplateFile, RankingTemplate);
  const bool readable = ReadRankFile(kRankFile, RankingTable);
  for (int k = 0; k < kRankPlaces; ++k) {
    // Only the template's characters are copied; the stored text's tail stays behind them.
    const int length = DateTextLength(RankingTemplate[k].dateText);
    for (int i = 0; i < length; ++i) RankingTable[k].dateText[i] = RankingTemplate[k].dateText[i];
    RankingTable[k].seconds = RankingTemplate[k].seconds;
  }
  plat::MessageBoxA(MainWindow, "初期化しました", "初期化", plat::MB_OK);
  if (readable) WriteRankFile(kRankFile, RankingTable);
}

void DrawRankingPanel() {
  CopyRegion(SheetGlyphs, 408, 70, 36, 13, 0, 97);
  CopyRegion(SheetGlyphs, 455, 70, 40, 13, 0, 110);
  CopyRegion(SheetGlyphs, 508, 70, 37, 13, 40, 109);
  CopyRegion(SheetClear, 428, 300, 200, 80, 0, 0);
  for (int r = 0; r < kRankPlaces; ++r) DrawPanelRow(r);
  CopyRegion(SheetGlyphs, 418, 250, 18, 15, 72, 84);
  CopyRegion(SheetGlyphs, 383, 101 + 30 * LatestRankIndex, 27, 13, 45, 84);
  if (LatestRankIndex == kLatest) {
    char buffer[256];
    plat::wsprintfA(buffer, "%03d", gameState.elapsedSeconds);
    DrawDigits(BackBuffer, 458, 250, buffer);
  }
}

void UpdateRanking() {
  if (gameState.rankingResetRequested) {
    gameState.rankingResetRequested = 0;
    ResetRanking();
    return;
  }
  if (!gameState.resultRecorded) EnterResult();
  DrawRankingPanel();
}
