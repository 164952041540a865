// Files over POSIX for the ranking: CreateFileA, ReadFile, WriteFile, FlushFileBuffers,
// CloseHandle and MoveFileExA. Share modes become flock locks, which other processes using
// this layer respect: share mode 0 holds the file exclusively, any sharing holds it shared.
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/platform.h"
#include "platform/posix/paths.h"

namespace {

constexpr int kMaxFiles = 64;

// Handles are small tagged numbers, never pointers, so a stale or foreign handle is refused
// without touching memory.
constexpr std::uintptr_t kHandleBase = 0x4B460000;

struct FileTable {
  int fds[kMaxFiles];
  FileTable() {
    for (int& fd : fds) fd = -1;
  }
};

FileTable& Files() {
  static FileTable table;
  return table;
}

int FdOf(plat::HANDLE handle) {
  auto value = reinterpret_cast<std::uintptr_t>(handle);
  if (value < kHandleBase || value >= kHandleBase + kMaxFiles) return -1;
  return Files().fds[value - kHandleBase];
}

plat::HANDLE Adopt(int fd) {
  auto& table = Files();
  for (int i = 0; i < kMaxFiles; ++i) {
    if (table.fds[i] == -1) {
      table.fds[i] = fd;
      return reinterpret_cast<plat::HANDLE>(kHandleBase + i);
    }
  }
  close(fd);
  return plat::INVALID_HANDLE_VALUE;
}

int OpenFlags(plat::DWORD access, plat::DWORD disposition) {
  bool read = (access & plat::GENERIC_READ) != 0, write = (access & plat::GENERIC_WRITE) != 0;
  int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
  if (disposition == plat::OPEN_ALWAYS || disposition == plat::CREATE_ALWAYS) flags |= O_CREAT;
  return flags;
}

// The directory entry of path must reach the disk too for a rename to survive a crash.
bool SyncParentDirectory(const char* path) {
  char dir[core::kMaxPath];
  std::strcpy(dir, path);
  char* slash = std::strrchr(dir, '/');
  if (slash == nullptr) {
    std::strcpy(dir, ".");
  } else if (slash == dir) {
    dir[1] = '\0';
  } else {
    *slash = '\0';
  }
  int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}

bool RenameNoReplace(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // Filesystems without RENAME_NOREPLACE: a hard link fails when the target exists.
  if (link(from, to) != 0) return false;
  return unlink(from) == 0;
}

}  // namespace

namespace plat {

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                   DWORD disposition, DWORD, HANDLE) {
  char path[core::kMaxPath];
  bool readOnly = false;
  if (!core::LocateFile(name, path, &readOnly)) return INVALID_HANDLE_VALUE;
  if (disposition != OPEN_ALWAYS && disposition != CREATE_ALWAYS && disposition != OPEN_EXISTING) {
    return INVALID_HANDLE_VALUE;
  }
  // Installed data is opened as it is: never written, and never created by an OPEN_ALWAYS.
  if (readOnly) {
    if ((access & GENERIC_WRITE) != 0 || disposition == CREATE_ALWAYS) return INVALID_HANDLE_VALUE;
    disposition = OPEN_EXISTING;
  }
  int fd = open(path, OpenFlags(access, disposition), 0644);
  if (fd < 0) return INVALID_HANDLE_VALUE;
  struct stat info;
  // Truncate only once the lock is held, so a file another holder has open is not emptied.
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            flock(fd, (shareMode == 0 ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0 &&
            (disposition != CREATE_ALWAYS || ftruncate(fd, 0) == 0);
  if (!ok) {
    close(fd);
    return INVALID_HANDLE_VALUE;
  }
  return Adopt(fd);
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* done, LPOVERLAPPED) {
  if (done != nullptr) *done = 0;
  int fd = FdOf(file);
  if (fd < 0 || (buffer == nullptr && size > 0)) return FALSE;
  DWORD total = 0;
  while (total < size) {
    ssize_t got = read(fd, static_cast<char*>(buffer) + total, size - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FALSE;
    if (got == 0) break;  // end of file
    total += static_cast<DWORD>(got);
    if (done != nullptr) *done = total;
  }
  return TRUE;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* done, LPOVERLAPPED) {
  if (done != nullptr) *done = 0;
  int fd = FdOf(file);
  if (fd < 0 || (buffer == nullptr && size > 0)) return FALSE;
  DWORD total = 0;
  while (total < size) {
    ssize_t put = write(fd, static_cast<const char*>(buffer) + total, size - total);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return FALSE;
    total += static_cast<DWORD>(put);
    if (done != nullptr) *done = total;
  }
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE file) {
  int fd = FdOf(file);
  return fd >= 0 && fsync(fd) == 0 ? TRUE : FALSE;
}

BOOL CloseHandle(HANDLE object) {
  int fd = FdOf(object);
  if (fd < 0) return FALSE;
  Files().fds[reinterpret_cast<std::uintptr_t>(object) - kHandleBase] = -1;
  close(fd);
  return TRUE;
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  char source[core::kMaxPath], target[core::kMaxPath];
  bool sourceReadOnly = false, targetReadOnly = false;
  if (!core::LocateFile(from, source, &sourceReadOnly) ||
      !core::LocateFile(to, target, &targetReadOnly) || sourceReadOnly || targetReadOnly) {
    return FALSE;
  }
  bool moved = (flags & MOVEFILE_REPLACE_EXISTING) ? rename(source, target) == 0
                                                   : RenameNoReplace(source, target);
  if (!moved) return FALSE;
  if ((flags & MOVEFILE_WRITE_THROUGH) && !SyncParentDirectory(target)) return FALSE;
  return TRUE;
}

}  // namespace plat
