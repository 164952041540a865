// The best-five ranking: its record, the in-memory table and the 120-byte files.
#pragma once

#include <cstdint>

#include "platform/platform.h"

inline constexpr int kDateTextSize = 20;
inline constexpr int kRankPlaces = 5;
inline constexpr int kRankFileSize = 120;
// The table's sixth record holds the latest result until the sort places it.
inline constexpr int kLatestRecord = kRankPlaces;

struct RankRecord {
  char dateText[kDateTextSize];
  std::uint32_t seconds;
};
static_assert(sizeof(RankRecord) == 24);

extern const char* const kRankFile;
extern const char* const kRankTemplateFile;

// Five stored places, then the latest result.
extern RankRecord RankingTable[kRankPlaces + 1];
extern RankRecord RankingTemplate[kRankPlaces];
extern std::uint8_t LatestRankIndex;

// Once before the window is made: rank.dat is the player's own file,
// started from rankS.dat where the player has none yet. A failure is told once, on stderr and
// in a box, naming the template when it is the template that is at fault.
void PrepareRankingFiles();
// Before rank.dat is read for an entry or a reset: true when it is there
// or may be made empty (a portable folder), trying the preparation again if it failed. While
// false, rank.dat must only be opened as it is: an empty one would never take a time.
bool RankingFileReady();
// Reads up to 120 bytes into buffer; with
// OPEN_ALWAYS a missing file is created empty. False, with one line on stderr and the reason
// for GetLastError, when the file cannot be read: the caller must then not replace it.
bool ReadRankFile(const char* name, void* buffer, plat::DWORD disposition = plat::OPEN_ALWAYS);
// The reset's template: it must be there and hold at least one byte, so a reset never makes
// an empty table; nothing is created. False with the reason, and one line on stderr, if not.
bool ReadRankTemplate(void* buffer);
// Replaces the file whole through a fresh temporary file beside it, which takes the old
// file's permissions and is flushed before the rename. A read-only file is never replaced;
// on any failure the old file stays, the temporary file is removed, one line on stderr says
// why and false is returned with the reason for GetLastError.
bool WriteRankFile(const char* name, const void* buffer);
// The stderr line of a save refused before WriteRankFile ran (its folder's lock not had).
void ReportNotSaved(const char* name, plat::DWORD error);
