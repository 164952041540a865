// Backslash to slash; the game's paths are relative to the current directory, as on Windows.
#include "platform/posix/paths.h"

namespace core {

bool ToPosixPath(const char* path, char (&out)[kMaxPath]) {
  if (path == nullptr || path[0] == '\0') return false;
  std::size_t i = 0;
  for (; path[i] != '\0'; ++i) {
    if (i + 1 == kMaxPath) return false;
    out[i] = path[i] == '\\' ? '/' : path[i];
  }
  out[i] = '\0';
  return true;
}

}  // namespace core
