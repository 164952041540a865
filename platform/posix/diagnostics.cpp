// The game's one-line diagnostics on stderr, for what would otherwise fail silently, and the
// sheets that failed, kept for a box.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/posix/posix.h"

namespace {

bool enabled = false;
std::string loadFailures;

}  // namespace

namespace posix {

void SetDiagnostics(bool on) { enabled = on; }

void NoteLoadFailure(const std::string& line) {
  if (loadFailures.find(line) != std::string::npos) return;
  if (!loadFailures.empty()) loadFailures += '\n';
  loadFailures += line;
}

std::string TakeLoadFailures() {
  std::string taken;
  taken.swap(loadFailures);
  return taken;
}

void Diagnose(const char* format, ...) {
  if (!enabled) return;
  std::va_list args;
  va_start(args, format);
  std::fputs("kobanza: ", stderr);
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
  va_end(args);
}

}  // namespace posix
