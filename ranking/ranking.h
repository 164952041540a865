// Result entry, the reset from the template, the sort and the date stamp.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "ranking/ranking_table.h"

// Once per cleared game: reads "rank.dat", stamps the result with
// the local time, sorts it in and writes the five best back. Sets LatestRankIndex. While
// another program holds the folder's lock the entry waits, the result shown where it would
// stand, and ContinueRankingWork takes it up in later frames.
void EnterResult(std::uint32_t seconds);
// Each frame: a waiting entry or reset tries the lock once more (for as long as a frame may
// wait), and is done once it has it,
// or without saving (the lock named) once it has waited kLockWaitMs.
void ContinueRankingWork();
// True while an entry or a reset waits for the lock: the frames must go on.
bool RankingWorkPending();
// As the game ends: a waiting entry or reset waits out the rest of its time, then is done; no
// box is shown.
void FinishRankingWork();
// Flag: the last EnterResult could not read "rank.dat", so the places in the table are not the
// stored ones. The panel then says so and shows only the result.
extern std::int32_t RankingUnread;
// Instead, for a game the hint helped: the stored five are read and
// shown, the result beside them as "now", and nothing is written.
void ShowUnrankedResult(std::uint32_t seconds);
// After the title's reset question: the template's places over
// the stored ones, a notice owned by the given window, then the write.
void ResetRanking(plat::HWND owner);
// Sorts the six records by seconds and returns where the latest one (index 5) ended.
std::uint8_t SortRanking(RankRecord* table);
// The date stamp, "%04d/%02d/%02d %02d:%02d:%02d", never longer than its field.
void FormatDateText(const plat::SYSTEMTIME& time, char* dateText);
// Length of a date text, at most 19 when its field holds no terminator.
int DateTextLength(const char* dateText);
