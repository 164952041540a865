// The ranking's folder: the lock that makes saves from several games take turns, and the
// temporary files that a killed save leaves behind.
#pragma once

#include "platform/platform.h"

extern const char* const kRankLockFile;

// How long a save or a reset waits for a game stopped while it holds the lock, in all.
inline constexpr int kLockWaitMs = 3000;
// How long one frame may wait for it: a save of another game takes far less, and a frame that
// waited longer would freeze the window.
inline constexpr int kLockFrameWaitMs = 30;

// Around reading and replacing "rank.dat" for an entry or a reset: every game instance holds
// this file exclusively while it does, trying for at most waitMs (0: once) while another holds
// it. INVALID_HANDLE_VALUE, with GetLastError's reason, when it cannot be had.
plat::HANDLE LockRankFolder(int waitMs);
void UnlockRankFolder(plat::HANDLE lock);
// True when the lock could not be had because another game or program holds it: the save must
// not go on. Any other failure means the lock file itself cannot be used (a folder, a FIFO, a
// device, another user's private file in its place): the save goes on without it, since only
// games finishing at the same moment need it, and TellLockUnusable says what is in the way.
bool LockIsHeld(plat::HANDLE lock, plat::DWORD error);
// Once a run: one stderr line and a box naming the lock file and why it cannot be used.
void TellLockUnusable(plat::DWORD error);
// The stderr line of a save or reset refused because another program holds the lock.
void ReportLockHeld(plat::DWORD error);

// True for the names WriteRankFile gives its temporary files beside name.
bool IsRankTemporary(const char* name, const char* candidate);
// Before a save makes its own temporary file: removes temporary files of name's pattern
// that are a few minutes old, which no save still running can own.
void RemoveStaleTemporaries(const char* name);
