// Result entry, the reset from the template and the ranking panel.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "ranking/ranking_table.h"

void UpdateRanking();
void EnterResult();
std::uint8_t SortRanking(RankRecord* table);
void ResetRanking();
void DrawRankingPanel();
// The date stamp, "%04d/%02d/%02d %02d:%02d:%02d", never longer than its field.
void FormatDateText(const plat::SYSTEMTIME& time, char* dateText);
// Length of a date text, at most 19 when its field holds no terminator.
int DateTextLength(const char* dateText);
