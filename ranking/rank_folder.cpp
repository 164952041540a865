// The folder lock around every save, and the clean-up of temporaries a killed save left.
#include "ranking/rank_folder.h"

#include <cstdint>

#include "ranking/failure_notice.h"
#include "ranking/reasons.h"

const char* const kRankLockFile = "rank.dat.lock";

namespace {

// 100-ns intervals: five minutes, far beyond any save.
constexpr std::uint64_t kStaleAge = 5ull * 60 * 10000000;
constexpr int kMaxNameLength = 200;

std::uint64_t Ticks(const plat::FILETIME& time) {
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Skips one to eight hex digits; null when there are none.
const char* SkipHex(const char* text) {
  int count = 0;
  while (count < 8 && IsHex(text[count])) ++count;
  return count > 0 ? text + count : nullptr;
}

// Where the last part of a path starts; the game's own names have no folder.
int BaseOffset(const char* name) {
  int base = 0;
  for (int i = 0; name[i] != '\0'; ++i) {
    if (name[i] == '\\' || name[i] == '/') base = i + 1;
  }
  return base;
}

}  // namespace

// Read access is all a lock needs: a read-only lock file, or one another player made in a
// folder the two share, locks as well as the player's own.
plat::HANDLE LockRankFolder(int waitMs) {
  for (int waited = 0;; ++waited) {
    plat::HANDLE lock = plat::CreateFileA(kRankLockFile, plat::GENERIC_READ, 0, nullptr,
                                          plat::OPEN_ALWAYS, plat::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (lock != plat::INVALID_HANDLE_VALUE || waited >= waitMs ||
        plat::GetLastError() != plat::ERROR_SHARING_VIOLATION) {
      return lock;
    }
    plat::Sleep(1);
  }
}

// The file stays: removing it would let a game that opened it just before lock a name that
// the next game no longer finds.
void UnlockRankFolder(plat::HANDLE lock) {
  if (lock != plat::INVALID_HANDLE_VALUE) plat::CloseHandle(lock);
}

bool LockIsHeld(plat::HANDLE lock, plat::DWORD error) {
  return lock == plat::INVALID_HANDLE_VALUE && error == plat::ERROR_SHARING_VIOLATION;
}

namespace {

bool unusableTold = false;

}  // namespace

void TellLockUnusable(plat::DWORD error) {
  if (unusableTold) return;
  unusableTold = true;
  ReportLine(error, "kobanza: %s cannot be used (%s); the ranking is saved without it\n",
             kRankLockFile, ReasonInEnglish(error).text);
  NoteFailure(FailureLockUnusable, kRankLockFile, error);
}

void ReportLockHeld(plat::DWORD error) {
  ReportLine(error, "kobanza: %s is held (%s); the ranking is not changed\n", kRankLockFile,
             ReasonInEnglish(error).text);
}

bool IsRankTemporary(const char* name, const char* candidate) {
  int i = 0;
  for (; name[i] != '\0'; ++i) {
    if (candidate[i] != name[i]) return false;
  }
  const char* rest = candidate + i;
  if (*rest++ != '.' || (rest = SkipHex(rest)) == nullptr || *rest++ != '-' ||
      (rest = SkipHex(rest)) == nullptr) {
    return false;
  }
  return rest[0] == '.' && rest[1] == 't' && rest[2] == 'm' && rest[3] == 'p' && rest[4] == '\0';
}

void RemoveStaleTemporaries(const char* name) {
  if (plat::lstrlenA(name) > kMaxNameLength) return;
  char pattern[kMaxNameLength + 16];
  plat::wsprintfA(pattern, "%s.*.tmp", name);
  const int base = BaseOffset(name);
  char stale[kMaxNameLength + plat::MAX_PATH + 1];
  plat::WIN32_FIND_DATAA found;
  plat::HANDLE find = plat::FindFirstFileA(pattern, &found);
  if (find == plat::INVALID_HANDLE_VALUE) return;
  plat::FILETIME now;
  plat::GetSystemTimeAsFileTime(&now);
  do {
    const std::uint64_t written = Ticks(found.ftLastWriteTime);
    if ((found.dwFileAttributes & plat::FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        IsRankTemporary(name + base, found.cFileName) && written < Ticks(now) &&
        Ticks(now) - written > kStaleAge) {
      for (int i = 0; i < base; ++i) stale[i] = name[i];
      plat::wsprintfA(stale + base, "%s", found.cFileName);
      plat::DeleteFileA(stale);
    }
  } while (plat::FindNextFileA(find, &found));
  plat::FindClose(find);
}
