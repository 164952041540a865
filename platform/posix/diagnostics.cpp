// The game's one-line diagnostics on stderr, for what would otherwise fail silently.
#include <cstdarg>
#include <cstdio>

#include "platform/posix/posix.h"

namespace {

bool enabled = false;

}  // namespace

namespace core {

void SetDiagnostics(bool on) { enabled = on; }

void Diagnose(const char* format, ...) {
  if (!enabled) return;
  std::va_list args;
  va_start(args, format);
  std::fputs("kobanza: ", stderr);
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
  va_end(args);
}

}  // namespace core
