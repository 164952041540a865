// The wrapped calls behind fault_files.h. Each counts while armed and fails once at its turn;
// outside the armed span (the fuzzer's own set-up and checks) every call is the real one.
#include "fuzz/fault_files.h"

#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

extern "C" {
int __real_open(const char* path, int flags, ...);
ssize_t __real_read(int fd, void* buffer, size_t size);
ssize_t __real_write(int fd, const void* buffer, size_t size);
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);
int __real_link(const char* from, const char* to);
int __real_fchmod(int fd, mode_t mode);
int __real_ftruncate(int fd, off_t size);
int __real_mkostemp(char* pattern, int flags);
int __real_flock(int fd, int operation);
}

namespace {

bool armed = false;
bool fired = false;
int callsLeft = 0;
int failWith = 0;

constexpr int kErrors[] = {EIO,     ENOSPC,       EDQUOT, EACCES, EPERM,  EROFS,  EXDEV,
                           EINTR,   ENAMETOOLONG, ELOOP,  EMFILE, ENOENT, EEXIST, EISDIR,
                           ENOTDIR, EWOULDBLOCK,  ENXIO,  EBADF,  0,      EFBIG,  ETXTBSY};

enum class Turn { Pass, Fail, Short };

// What this call does; errno is set for a failing one.
Turn Take() {
  if (!armed || fired || callsLeft-- > 0) return Turn::Pass;
  fired = true;
  if (failWith == 0) return Turn::Short;
  errno = failWith;
  return Turn::Fail;
}

bool Strikes() { return Take() == Turn::Fail; }

// A read or write at its turn with error 0 moves half its bytes.
size_t Portion(size_t size, Turn turn) { return turn == Turn::Short && size > 1 ? size / 2 : size; }

}  // namespace

namespace fault {

void Arm(int call, int error) {
  armed = true;
  fired = false;
  callsLeft = call;
  failWith = error;
}

bool Disarm() {
  armed = false;
  return fired;
}

int ErrorFromByte(unsigned char byte) { return kErrors[byte % (sizeof kErrors / sizeof *kErrors)]; }

}  // namespace fault

extern "C" {

int __wrap_open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  if (Strikes()) return -1;
  return __real_open(path, flags, mode);
}

ssize_t __wrap_read(int fd, void* buffer, size_t size) {
  const Turn turn = Take();
  return turn == Turn::Fail ? -1 : __real_read(fd, buffer, Portion(size, turn));
}

ssize_t __wrap_write(int fd, const void* buffer, size_t size) {
  const Turn turn = Take();
  return turn == Turn::Fail ? -1 : __real_write(fd, buffer, Portion(size, turn));
}

int __wrap_fsync(int fd) { return Strikes() ? -1 : __real_fsync(fd); }
int __wrap_rename(const char* from, const char* to) {
  return Strikes() ? -1 : __real_rename(from, to);
}
int __wrap_link(const char* from, const char* to) { return Strikes() ? -1 : __real_link(from, to); }
int __wrap_fchmod(int fd, mode_t mode) { return Strikes() ? -1 : __real_fchmod(fd, mode); }
int __wrap_ftruncate(int fd, off_t size) { return Strikes() ? -1 : __real_ftruncate(fd, size); }
int __wrap_mkostemp(char* pattern, int flags) {
  return Strikes() ? -1 : __real_mkostemp(pattern, flags);
}
int __wrap_flock(int fd, int operation) { return Strikes() ? -1 : __real_flock(fd, operation); }

}  // extern "C"
