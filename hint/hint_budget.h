// What solving ahead may spend: a hint not yet asked for is searched only within a small share
// of one core, a bucket of credit that fills with the time that passes and empties by the time
// the worker's searches take. A hint asked for, and the par on the clear screen, are not held.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Solving ahead, over any stretch of sliding without H, stays below 0.3% of a core.
inline constexpr std::int64_t kAheadSharePerMille = 2;          // 0.2% of the time that passes
inline constexpr std::int64_t kAheadCreditMaxUs = 40 * 1000;    // and never more than 40 ms saved
inline constexpr std::int64_t kAheadCreditStartUs = 40 * 1000;  // at start, for the first slides

// Called every frame the hint is polled, with the clock.
void FillAheadCredit(plat::DWORD now);
// Credit left for a search ahead.
bool AheadAllowed();
// True once a search ahead begun at `start` has run past the credit; it is then stopped.
bool AheadSpent(plat::DWORD start, plat::DWORD now);
// A search's time, as the worker measured it, taken from the credit (which may go below
// nothing: a long search is paid back before the next).
void ChargeAhead(plat::DWORD spentMs);
