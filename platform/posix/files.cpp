// Files over POSIX for the ranking: CreateFileA, ReadFile, WriteFile, FlushFileBuffers,
// CloseHandle, MoveFileExA, DeleteFileA, GetLastError and GetFullPathNameA; and the process id and
// stderr line that name and explain them. Share modes become locks of both kinds, flock and
// record locks, so other programs' locks of either kind are seen: share mode 0 holds the file
// exclusively, any sharing holds it shared. Only regular files are opened, never blocking on a
// FIFO or device, and a file without write permission is read-only as on Windows, for root too.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/platform.h"
#include "platform/posix/paths.h"
#include "platform/posix/posix.h"

namespace {

constexpr int kMaxFiles = 64;
constexpr int kMaxLinks = 40;  // as the kernel's own limit on a chain of symbolic links

plat::DWORD lastError = 0;

// Every failure leaves its reason for GetLastError.
bool Fail(plat::DWORD error) {
  lastError = error;
  return false;
}
bool FailErrno() { return Fail(posix::ErrorFromErrno(errno)); }

// Handles are small tagged numbers, never pointers, so a stale or foreign handle is refused
// without touching memory.
constexpr std::uintptr_t kHandleBase = 0x4B460000;

struct FileTable {
  int fds[kMaxFiles];
  bool writes[kMaxFiles];
  FileTable() {
    for (int& fd : fds) fd = -1;
    for (bool& w : writes) w = false;
  }
};

// Handles open for writing, the ranking's lock among them: a save is under way while any is.
std::atomic<int> writesOpen{0};

FileTable& Files() {
  static FileTable table;
  return table;
}

int FdOf(plat::HANDLE handle) {
  auto value = reinterpret_cast<std::uintptr_t>(handle);
  if (value < kHandleBase || value >= kHandleBase + kMaxFiles) return -1;
  return Files().fds[value - kHandleBase];
}

plat::HANDLE Adopt(int fd, bool writes) {
  auto& table = Files();
  for (int i = 0; i < kMaxFiles; ++i) {
    if (table.fds[i] == -1) {
      table.fds[i] = fd;
      table.writes[i] = writes;
      if (writes) writesOpen.fetch_add(1);
      return reinterpret_cast<plat::HANDLE>(kHandleBase + i);
    }
  }
  close(fd);
  return plat::INVALID_HANDLE_VALUE;
}

int OpenFlags(plat::DWORD access, plat::DWORD disposition) {
  bool read = (access & plat::GENERIC_READ) != 0, write = (access & plat::GENERIC_WRITE) != 0;
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK |
              (read && write ? O_RDWR
               : write       ? O_WRONLY
                             : O_RDONLY);
  if (disposition == plat::OPEN_ALWAYS || disposition == plat::CREATE_ALWAYS) flags |= O_CREAT;
  // A new file is made here and nowhere else: an entry already in its place, even a link
  // or a folder, refuses it.
  if (disposition == plat::CREATE_NEW) flags |= O_CREAT | O_EXCL | O_NOFOLLOW;
  return flags;
}

// The read-only attribute of Windows: no write permission bit at all, or none for this user.
bool ReadOnly(const char* path, const struct stat& info) {
  return (info.st_mode & 0222) == 0 || (access(path, W_OK) != 0 && errno == EACCES);
}

bool FailMissing(const char* path);

// Checked before the open, which could otherwise block on a FIFO or wake a device.
bool MayOpen(const char* path, plat::DWORD access, plat::DWORD disposition) {
  if (disposition == plat::CREATE_NEW) return true;
  struct stat info;
  if (stat(path, &info) != 0) {
    if (errno == ENOENT && disposition != plat::OPEN_EXISTING) return true;
    return errno == ENOENT ? FailMissing(path) : FailErrno();
  }
  if (!S_ISREG(info.st_mode)) return Fail(plat::ERROR_BAD_FILE_TYPE);
  if ((access & plat::GENERIC_WRITE) && (info.st_mode & 0222) == 0) {
    return Fail(plat::ERROR_ACCESS_DENIED);
  }
  return true;
}

// Other programs lock with fcntl or lockf more often than with flock, and the two kinds do not
// see each other, so a record lock is taken too: one of the open file description, which lasts
// as long as the handle and conflicts with every process's fcntl and lockf locks. A read-only
// descriptor can hold only a read lock and a write-only one only a write lock, so each open
// first looks for the locks it must not meet; a shared write-only open only looks.
bool LockRecords(int fd, bool exclusive, plat::DWORD access) {
  struct flock probe = {};
  probe.l_type = exclusive ? F_WRLCK : F_RDLCK;
  probe.l_whence = SEEK_SET;
  if (fcntl(fd, F_OFD_GETLK, &probe) != 0) return errno == ENOLCK || FailErrno();
  if (probe.l_type != F_UNLCK) return Fail(plat::ERROR_SHARING_VIOLATION);
  const bool writable = (access & plat::GENERIC_WRITE) != 0;
  const bool readable = (access & plat::GENERIC_READ) != 0;
  if (!exclusive && !readable) return true;
  struct flock hold = {};
  hold.l_type = exclusive && writable ? F_WRLCK : F_RDLCK;
  hold.l_whence = SEEK_SET;
  if (fcntl(fd, F_OFD_SETLK, &hold) == 0 || errno == ENOLCK) return true;
  return errno == EAGAIN || errno == EACCES ? Fail(plat::ERROR_SHARING_VIOLATION) : FailErrno();
}

// A file made by CREATE_NEW takes the permissions of the template file, as Windows gives it
// the template's attributes.
bool TakeTemplateMode(int fd, plat::HANDLE templateFile) {
  int source = FdOf(templateFile);
  if (source < 0) return true;
  struct stat info;
  return fstat(source, &info) == 0 && fchmod(fd, info.st_mode & 07777) == 0;
}

// Where a rename onto path lands: the file at the end of its chain of symbolic links, so a
// linked file is replaced in its own folder and the link stays. As the kernel's
// protected-symlinks rule has it for shared folders, only links of the player's own are
// followed: one planted by another user never leads the game's writes into someone's file.
bool FollowLinks(const char* path, char (&out)[posix::kMaxPath], bool* followed = nullptr) {
  std::strcpy(out, path);
  if (followed != nullptr) *followed = false;
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat info;
    if (lstat(out, &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    if (info.st_uid != geteuid()) return Fail(plat::ERROR_ACCESS_DENIED);
    if (followed != nullptr) *followed = true;
    char link[posix::kMaxPath];
    ssize_t length = readlink(out, link, sizeof link - 1);
    if (length < 0) return FailErrno();
    link[length] = '\0';
    char* slash = std::strrchr(out, '/');
    std::size_t keep = link[0] == '/' || slash == nullptr ? 0 : slash - out + 1;
    if (keep + length + 1 > posix::kMaxPath) return Fail(plat::ERROR_PATH_NOT_FOUND);
    std::memcpy(out + keep, link, length + 1);
  }
  return Fail(plat::ERROR_PATH_NOT_FOUND);
}

// The directory entry of path must reach the disk too for a rename to survive a crash.
bool SyncParentDirectory(const char* path) {
  char dir[posix::kMaxPath];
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
  if (fd < 0) return FailErrno();
  bool ok = fsync(fd) == 0 || FailErrno();
  close(fd);
  return ok;
}

bool CopyAll(int from, int to) {
  char buffer[1 << 14];
  for (;;) {
    ssize_t got = read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FailErrno();
    if (got == 0) return fsync(to) == 0 || FailErrno();
    for (ssize_t put = 0; put < got;) {
      ssize_t n = write(to, buffer + put, got - put);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return FailErrno();
      put += n;
    }
  }
}

// A link may lead to another filesystem, where no rename reaches: the file is copied to a
// fresh name beside the target first, so the target is still replaced in one step.
bool MoveAcross(const char* source, const char* target) {
  char temporary[posix::kMaxPath];
  if (std::strlen(target) + 8 > posix::kMaxPath) return Fail(plat::ERROR_PATH_NOT_FOUND);
  std::strcpy(temporary, target);
  std::strcat(temporary, ".XXXXXX");
  int from = open(source, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (from < 0) return FailErrno();
  int to = mkostemp(temporary, O_CLOEXEC);
  if (to < 0) {
    close(from);
    return FailErrno();
  }
  struct stat info;
  bool ok = (fstat(from, &info) == 0 || FailErrno()) &&
            (fchmod(to, info.st_mode & 07777) == 0 || FailErrno()) && CopyAll(from, to);
  close(from);
  close(to);
  ok = ok && (rename(temporary, target) == 0 || FailErrno());
  if (!ok) {
    unlink(temporary);
    return false;
  }
  unlink(source);
  return true;
}

// As Windows tells them apart: a missing file, or a folder missing on the way to it (followed
// through any links, so a link into a folder that is gone says so).
bool FailMissing(const char* path) {
  char landing[posix::kMaxPath];
  if (!FollowLinks(path, landing)) return false;
  char* slash = std::strrchr(landing, '/');
  if (slash == nullptr) return Fail(plat::ERROR_FILE_NOT_FOUND);
  *slash = '\0';
  struct stat info;
  const bool folder = landing[0] == '\0' || (stat(landing, &info) == 0 && S_ISDIR(info.st_mode));
  return Fail(folder ? plat::ERROR_FILE_NOT_FOUND : plat::ERROR_PATH_NOT_FOUND);
}

// A linked file written or made through its link: the links and the file must be the player's,
// and a link that leads nowhere makes nothing (the file would appear in another folder).
bool LinksArePlayers(const char* path, char (&landing)[posix::kMaxPath]) {
  bool followed = false;
  if (!FollowLinks(path, landing, &followed)) return false;
  if (!followed) return true;
  struct stat info;
  if (lstat(landing, &info) != 0) return errno == ENOENT ? FailMissing(landing) : FailErrno();
  return info.st_uid == geteuid() || Fail(plat::ERROR_ACCESS_DENIED);
}

bool Replace(const char* source, const char* target) {
  char landing[posix::kMaxPath];
  if (!LinksArePlayers(target, landing)) return false;
  struct stat info;
  if (lstat(landing, &info) == 0) {
    if (S_ISDIR(info.st_mode)) return Fail(plat::ERROR_ACCESS_DENIED);
    if (ReadOnly(landing, info)) return Fail(plat::ERROR_ACCESS_DENIED);
  }
  if (rename(source, landing) == 0) return true;
  if (errno == EXDEV) return MoveAcross(source, landing);
  return FailErrno();
}

bool RenameNoReplace(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return FailErrno();
  // Filesystems without RENAME_NOREPLACE: a hard link fails when the target exists.
  if (link(from, to) != 0) return FailErrno();
  return unlink(from) == 0 || FailErrno();
}

}  // namespace

namespace plat {

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                   DWORD disposition, DWORD, HANDLE templateFile) {
  char path[posix::kMaxPath];
  bool readOnly = false;
  if (!posix::LocateFile(name, path, &readOnly)) {
    Fail(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (disposition != OPEN_ALWAYS && disposition != CREATE_ALWAYS && disposition != OPEN_EXISTING &&
      disposition != CREATE_NEW) {
    Fail(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // Installed data is opened as it is: never written, and never created by an OPEN_ALWAYS.
  if (readOnly) {
    if ((access & GENERIC_WRITE) != 0 || disposition == CREATE_ALWAYS ||
        disposition == CREATE_NEW) {
      Fail(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
    disposition = OPEN_EXISTING;
  }
  char landing[posix::kMaxPath];
  const bool writes =
      (access & GENERIC_WRITE) != 0 || disposition == OPEN_ALWAYS || disposition == CREATE_ALWAYS;
  if ((writes && !LinksArePlayers(path, landing)) || !MayOpen(path, access, disposition)) {
    return INVALID_HANDLE_VALUE;
  }
  int fd = open(path, OpenFlags(access, disposition), 0644);
  if (fd < 0) {
    if (errno == ENOENT) {
      FailMissing(path);
    } else {
      FailErrno();
    }
    return INVALID_HANDLE_VALUE;
  }
  struct stat info;
  // Truncate only once the lock is held, so a file another holder has open is not emptied.
  bool ok = (fstat(fd, &info) == 0 || FailErrno()) &&
            (S_ISREG(info.st_mode) || Fail(ERROR_BAD_FILE_TYPE)) &&
            (flock(fd, (shareMode == 0 ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0 || FailErrno()) &&
            LockRecords(fd, shareMode == 0, access) &&
            (disposition != CREATE_NEW || TakeTemplateMode(fd, templateFile) || FailErrno()) &&
            (disposition != CREATE_ALWAYS || ftruncate(fd, 0) == 0 || FailErrno()) &&
            (fcntl(fd, F_SETFL, 0) == 0 || FailErrno());
  if (!ok) {
    if (disposition == CREATE_NEW) unlink(path);
    close(fd);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE handle = Adopt(fd, writes);
  if (handle == INVALID_HANDLE_VALUE) Fail(ERROR_TOO_MANY_OPEN_FILES);
  return handle;
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* done, LPOVERLAPPED) {
  if (done != nullptr) *done = 0;
  int fd = FdOf(file);
  if (fd < 0 || (buffer == nullptr && size > 0)) return Fail(ERROR_INVALID_HANDLE);
  DWORD total = 0;
  while (total < size) {
    ssize_t got = read(fd, static_cast<char*>(buffer) + total, size - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FailErrno();
    if (got == 0) break;  // end of file
    total += static_cast<DWORD>(got);
    if (done != nullptr) *done = total;
  }
  return TRUE;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* done, LPOVERLAPPED) {
  if (done != nullptr) *done = 0;
  int fd = FdOf(file);
  if (fd < 0 || (buffer == nullptr && size > 0)) return Fail(ERROR_INVALID_HANDLE);
  DWORD total = 0;
  while (total < size) {
    ssize_t put = write(fd, static_cast<const char*>(buffer) + total, size - total);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return FailErrno();
    if (put == 0) return Fail(ERROR_DISK_FULL);
    total += static_cast<DWORD>(put);
    if (done != nullptr) *done = total;
  }
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE file) {
  int fd = FdOf(file);
  if (fd < 0) return Fail(ERROR_INVALID_HANDLE);
  return fsync(fd) == 0 || FailErrno();
}

BOOL CloseHandle(HANDLE object) {
  int fd = FdOf(object);
  if (fd < 0) return Fail(ERROR_INVALID_HANDLE);
  const std::uintptr_t slot = reinterpret_cast<std::uintptr_t>(object) - kHandleBase;
  Files().fds[slot] = -1;
  if (Files().writes[slot]) writesOpen.fetch_sub(1);
  Files().writes[slot] = false;
  close(fd);
  return TRUE;
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  char source[posix::kMaxPath], target[posix::kMaxPath];
  bool sourceReadOnly = false, targetReadOnly = false;
  if (!posix::LocateFile(from, source, &sourceReadOnly) ||
      !posix::LocateFile(to, target, &targetReadOnly)) {
    return Fail(ERROR_PATH_NOT_FOUND);
  }
  if (sourceReadOnly || targetReadOnly) return Fail(ERROR_ACCESS_DENIED);
  bool moved = (flags & MOVEFILE_REPLACE_EXISTING) ? Replace(source, target)
                                                   : RenameNoReplace(source, target);
  if (!moved) return FALSE;
  char landing[posix::kMaxPath];
  if ((flags & MOVEFILE_WRITE_THROUGH) &&
      (!FollowLinks(target, landing) || !SyncParentDirectory(landing))) {
    return FALSE;
  }
  return TRUE;
}

// As on Windows, a folder is not a file to delete; a link is deleted, not what it names.
BOOL DeleteFileA(LPCSTR name) {
  char path[posix::kMaxPath];
  bool readOnly = false;
  if (!posix::LocateFile(name, path, &readOnly)) return Fail(ERROR_PATH_NOT_FOUND);
  if (readOnly) return Fail(ERROR_ACCESS_DENIED);
  struct stat info;
  if (lstat(path, &info) != 0) return FailErrno();
  if (S_ISDIR(info.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  return unlink(path) == 0 || FailErrno();
}

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

DWORD GetFullPathNameA(LPCSTR name, DWORD size, LPSTR buffer, LPSTR* filePart) {
  char path[posix::kMaxPath];
  bool readOnly = false;
  if (!posix::LocateFile(name, path, &readOnly)) {
    Fail(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  const DWORD length = static_cast<DWORD>(std::strlen(path));
  if (buffer == nullptr || length >= size) return length + 1;
  std::memcpy(buffer, path, length + 1);
  if (filePart != nullptr) {
    char* slash = std::strrchr(buffer, '/');
    *filePart = slash != nullptr ? slash + 1 : buffer;
  }
  return length;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

// One write, so lines from processes sharing the terminal do not interleave.
void OutputDebugStringA(LPCSTR text) {
  if (text == nullptr) return;
  ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
  (void)ignored;
}

}  // namespace plat

namespace posix {

int WritesOpen() { return writesOpen.load(); }

}  // namespace posix
