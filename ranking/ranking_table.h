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

// An empty place: no date and no time, as a zero-filled file holds. It ranks after every real
// time, a 0-second one included, so it can never keep a result out.
bool IsEmptyPlace(const RankRecord& record);

// Once before the window is made: rank.dat is the player's own file, started from rankS.dat
// where the player has none yet. A failure of the player's folder is told once, on stderr and
// in a box; without a usable template the first result makes the ranking instead.
void PrepareRankingFiles();
// Before rank.dat is read for an entry or a reset: tries the preparation again if it failed,
// so a folder made meanwhile is used.
void RetryRankingPreparation();

// Why the stored places had to be made again.
enum RankRepair { RepairNone, RepairMissing, RepairEmpty, RepairShort };

// Under the folder's lock for an entry or a reset (make set: a missing rank.dat is created,
// empty, as the place to replace), and for an unranked result (make clear: nothing is
// created). Fills places with the five stored places. A missing, empty or short rank.dat keeps
// the records it holds whole, and the places it lacks come from the template's same places, or
// are empty ones where the template has none; repair says which. False, with one line on
// stderr and the reason for GetLastError, when rank.dat cannot be read: the caller must then
// not replace it.
bool ReadStoredPlaces(RankRecord* places, bool make, RankRepair* repair);
// Once a remade ranking is stored: one stderr line and a box, once a run, naming rank.dat and
// why it was made again, and the template when it could not supply the places.
void TellRankingRemade(RankRepair repair);
// Reads up to 120 bytes into buffer; with
// OPEN_ALWAYS a missing file is created empty. False, with one line on stderr and the reason
// for GetLastError, when the file cannot be read: the caller must then not replace it.
bool ReadRankFile(const char* name, void* buffer, plat::DWORD disposition = plat::OPEN_ALWAYS);
// The reset's template: it must be there and hold at least one byte, so a reset never makes
// an empty table; nothing is created. The records it holds whole fill buffer's places, the
// others become empty places. False with the reason, and one line on stderr, if not.
bool ReadRankTemplate(void* buffer);
// Replaces the file whole through a fresh temporary file beside it, which takes the old
// file's permissions and is flushed before the rename. A read-only file is never replaced;
// on any failure the old file stays, the temporary file is removed, one line on stderr says
// why and false is returned with the reason for GetLastError.
bool WriteRankFile(const char* name, const void* buffer);
