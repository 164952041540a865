// The tables file through the platform's files: read whole, checked by the solver.
#include "hint/hint_tables.h"

#include <cstdint>

#include "platform/platform.h"
#include "solver/pattern_digest.h"
#include "solver/pattern_tables.h"

namespace {

void Report(const char* reason) {
  char line[256];
  plat::wsprintfA(line, "kobanza: %s: %s; the hint and the par are off\n", solver::kPatternFileName,
                  reason);
  plat::OutputDebugStringA(line);
}

// The whole file into the solver's block; one byte more tells a long file.
const char* ReadTables(std::uint32_t* error) {
  plat::HANDLE file =
      plat::CreateFileA(solver::kPatternFileName, plat::GENERIC_READ, plat::FILE_SHARE_READ,
                        nullptr, plat::OPEN_EXISTING, plat::FILE_ATTRIBUTE_NORMAL, nullptr);
  *error = 0;
  if (file == plat::INVALID_HANDLE_VALUE) {
    *error = plat::GetLastError();
    return "cannot be opened";
  }
  plat::DWORD done = 0;
  std::uint8_t extra = 0;
  plat::DWORD more = 0;
  // At the end of the file the second read still succeeds, with more left at 0, so only a real
  // failure makes this false. A failed first read skips the second.
  const bool read =
      plat::ReadFile(file, solver::PatternFileBuffer(), solver::kPatternFileSize, &done, nullptr) &&
      plat::ReadFile(file, &extra, 1, &more, nullptr);
  // Taken before CloseHandle, which may replace the thread's last error.
  if (!read) *error = plat::GetLastError();
  plat::CloseHandle(file);
  if (!read) return "cannot be read";
  // A longer file counts as kPatternFileSize + 1 whatever its real size, and a short one as the
  // bytes it gave.
  const std::size_t length = std::size_t{done} + more;
  *error = length < solver::kPatternFileSize ? plat::ERROR_FILE_CORRUPT : plat::ERROR_INVALID_DATA;
  // By now *error holds one of the two codes even if the tables are accepted, so it means
  // something only beside a non-null return.
  return solver::AcceptPatternTables(length, solver::kPatternDigest);
}

}  // namespace

const char* LoadHintTables(std::uint32_t* error) {
  const char* problem = ReadTables(error);
  if (problem != nullptr) Report(problem);
  return problem;
}
