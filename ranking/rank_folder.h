// The ranking's folder: the lock that makes saves from several games take turns, and the
// temporary files that a killed save leaves behind.
#pragma once

#include "platform/platform.h"

extern const char* const kRankLockFile;

// Around reading and replacing "rank.dat": every
// game instance holds this file exclusively while it does, waiting a few seconds for another
// one. INVALID_HANDLE_VALUE, with GetLastError's reason, when it cannot be had.
plat::HANDLE LockRankFolder();
void UnlockRankFolder(plat::HANDLE lock);

// True for the names WriteRankFile gives its temporary files beside name.
bool IsRankTemporary(const char* name, const char* candidate);
// Before a save makes its own temporary file: removes temporary files of name's pattern
// that are a few minutes old, which no save still running can own.
void RemoveStaleTemporaries(const char* name);
