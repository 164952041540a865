// FindFirstFileA, FindNextFileA and FindClose over a folder listing, and the system time in
// the same units, so the game can tell how old a file is.
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdint>
#include <cstring>

#include "platform/platform.h"
#include "platform/posix/paths.h"

namespace {

// Lists a folder with readdir and hands out each matching entry as a WIN32_FIND_DATAA.
// FindFirstFileA splits the path into folder and pattern, takes a free slot of the shared table
// and already returns the first match; FindNextFileA goes on from where the directory stream
// stands, through the same Next. A slot counts as taken while its dir is non-null, so a search
// holds one until FindClose.
constexpr int kMaxFinds = 4;
// Tagged numbers, as the file handles are, but from a range of their own.
constexpr std::uintptr_t kFindBase = 0x4B470000;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::uint64_t kEpochGap = 11644473600ull;

struct Find {
  DIR* dir = nullptr;
  char folder[posix::kMaxPath];
  char pattern[plat::MAX_PATH];
};

Find finds[kMaxFinds];

Find* FindOf(plat::HANDLE handle) {
  auto value = reinterpret_cast<std::uintptr_t>(handle);
  // With four slots, 0x4B470003 names the last one and 0x4B470004 is refused.
  if (value < kFindBase || value >= kFindBase + kMaxFinds) return nullptr;
  Find* find = &finds[value - kFindBase];
  return find->dir != nullptr ? find : nullptr;
}

plat::FILETIME FileTimeOf(const timespec& at) {
  // Ticks are 100 ns long: one second and 500 ns after the 1970 epoch gives 11644473601 * 10000000
  // + 5 = 116444736010000005.
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(at.tv_sec) + kEpochGap) * 10000000ull + at.tv_nsec / 100;
  return {static_cast<plat::DWORD>(ticks), static_cast<plat::DWORD>(ticks >> 32)};
}

// The next entry that matches, described as Windows would: a link is a reparse point with its
// own times, never what it names.
bool Next(Find& find, plat::WIN32_FIND_DATAA* found) {
  while (dirent* entry = readdir(find.dir)) {
    const std::size_t length = std::strlen(entry->d_name);
    // The >= keeps room for the terminator that the memcpy below copies too. With flags 0, a *
    // also matches a leading dot, so "*" returns "." and ".." as well.
    if (length >= sizeof found->cFileName || fnmatch(find.pattern, entry->d_name, 0) != 0) {
      continue;
    }
    char path[posix::kMaxPath];
    if (std::strlen(find.folder) + 1 + length >= sizeof path) continue;
    std::strcpy(path, find.folder);
    std::strcat(path, "/");
    std::strcat(path, entry->d_name);
    struct stat info;
    if (lstat(path, &info) != 0) continue;  // gone meanwhile
    *found = {};
    found->dwFileAttributes = S_ISDIR(info.st_mode)   ? plat::FILE_ATTRIBUTE_DIRECTORY
                              : S_ISLNK(info.st_mode) ? plat::FILE_ATTRIBUTE_REPARSE_POINT
                                                      : plat::FILE_ATTRIBUTE_NORMAL;
    found->ftLastWriteTime = FileTimeOf(info.st_mtim);
    found->ftLastAccessTime = FileTimeOf(info.st_atim);
    found->ftCreationTime = FileTimeOf(info.st_ctim);
    found->nFileSizeLow = static_cast<plat::DWORD>(info.st_size);
    found->nFileSizeHigh = static_cast<plat::DWORD>(static_cast<std::uint64_t>(info.st_size) >> 32);
    std::memcpy(found->cFileName, entry->d_name, length + 1);
    return true;
  }
  return false;
}

}  // namespace

namespace plat {

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* found) {
  char path[posix::kMaxPath];
  bool readOnly = false;
  if (found == nullptr || !posix::LocateFile(pattern, path, &readOnly)) return INVALID_HANDLE_VALUE;
  int slot = 0;
  while (slot < kMaxFinds && finds[slot].dir != nullptr) ++slot;
  if (slot == kMaxFinds) return INVALID_HANDLE_VALUE;
  Find& find = finds[slot];
  char* slash = std::strrchr(path, '/');
  const char* last = slash != nullptr ? slash + 1 : path;
  // Checked before opendir, so a pattern that is too long leaves the slot free.
  if (std::strlen(last) >= sizeof find.pattern) return INVALID_HANDLE_VALUE;
  std::strcpy(find.pattern, last);
  if (slash == nullptr) {
    std::strcpy(find.folder, ".");
  } else if (slash == path) {
    std::strcpy(find.folder, "/");
  } else {
    *slash = '\0';
    std::strcpy(find.folder, path);
  }
  find.dir = opendir(find.folder);
  if (find.dir == nullptr) return INVALID_HANDLE_VALUE;
  HANDLE handle = reinterpret_cast<HANDLE>(kFindBase + slot);
  if (Next(find, found)) return handle;
  // The caller gets no handle when nothing matches, so the slot must be released here.
  FindClose(handle);
  return INVALID_HANDLE_VALUE;
}

BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* found) {
  Find* find = FindOf(handle);
  // FALSE means either the end of the listing or a refused handle; the slot stays taken in both
  // cases.
  return find != nullptr && found != nullptr && Next(*find, found);
}

BOOL FindClose(HANDLE handle) {
  Find* find = FindOf(handle);
  if (find == nullptr) return FALSE;
  closedir(find->dir);
  // Frees the slot and makes FindOf refuse the handle, so a second close returns FALSE without
  // reaching closedir.
  find->dir = nullptr;
  return TRUE;
}

void GetSystemTimeAsFileTime(FILETIME* now) {
  timespec at = {};
  clock_gettime(CLOCK_REALTIME, &at);
  *now = FileTimeOf(at);
}

}  // namespace plat
