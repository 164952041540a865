// The tools' reader of the tables file: the whole file into the solver's block, then its check.
#include "tools/solve/pattern_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "solver/pattern_digest.h"
#include "solver/pattern_tables.h"

namespace {

// Reads until the end; the bytes past the block are counted, not kept. False on an error.
bool ReadAll(int fd, std::size_t* length) {
  *length = 0;
  char extra[4096];
  for (;;) {
    const bool inBlock = *length < solver::kPatternFileSize;
    char* into = inBlock ? reinterpret_cast<char*>(solver::PatternFileBuffer()) + *length : extra;
    const std::size_t room = inBlock ? solver::kPatternFileSize - *length : sizeof extra;
    const ssize_t got = read(fd, into, room);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    *length += static_cast<std::size_t>(got);
  }
}

}  // namespace

std::string LoadPatternFile(const std::string& path) {
  solver::DropPatternTables();
  // Opened without blocking and looked at before a byte is read, as the game does: a FIFO or a
  // device such as /dev/zero is refused at once instead of hanging the tool.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return "cannot open " + path + " (" + std::strerror(errno) + ")";
  struct stat info;
  std::string problem;
  std::size_t length = 0;
  if (fstat(fd, &info) != 0) {
    problem = "cannot read " + path + " (" + std::strerror(errno) + ")";
  } else if (!S_ISREG(info.st_mode)) {
    problem = path + ": not a regular file";
  } else if (!ReadAll(fd, &length)) {
    problem = "cannot read " + path + " (" + std::strerror(errno) + ")";
  }
  close(fd);
  if (!problem.empty()) return problem;
  const char* reason = solver::AcceptPatternTables(length, solver::kPatternDigest);
  return reason == nullptr ? "" : path + ": " + reason;
}
