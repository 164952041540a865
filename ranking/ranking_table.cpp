// The ranking's 120-byte files: read as they are, replaced whole so a crash cannot tear them,
// and never replaced when what is there could not be read.
#include "ranking/ranking_table.h"

#include "platform/platform.h"
#include "ranking/rank_folder.h"

const char* const kRankFile = "rank.dat";
const char* const kRankTemplateFile = "rankS.dat";

RankRecord RankingTable[kRankPlaces + 1] = {};
RankRecord RankingTemplate[kRankPlaces] = {};
std::uint8_t LatestRankIndex = 0;

namespace {

constexpr int kMaxNameLength = 200;
// Room for the name, ".", two 8-digit numbers, "-", ".tmp" and the terminator.
constexpr int kTemporarySize = kMaxNameLength + 32;
// Names already taken (another game's, or something left in the folder) are skipped.
constexpr int kTemporaryTries = 16;
// A game finishing in the same folder holds the file for a few microseconds only.
constexpr int kSharingTries = 1000;

bool NameFits(const char* name) {
  for (int i = 0; i <= kMaxNameLength; ++i) {
    if (name[i] == '\0') return true;
  }
  return false;
}

const char* Reason(plat::DWORD error) {
  switch (error) {
    case plat::ERROR_FILE_NOT_FOUND:
    case plat::ERROR_PATH_NOT_FOUND:
      return "it or its folder is missing";
    case plat::ERROR_ACCESS_DENIED:
      return "access is denied: it or its folder is read-only or not the player's";
    case plat::ERROR_WRITE_PROTECT:
      return "the disk is read-only";
    case plat::ERROR_SHARING_VIOLATION:
      return "another program holds it";
    case plat::ERROR_HANDLE_DISK_FULL:
    case plat::ERROR_DISK_FULL:
      return "the disk is full";
    case plat::ERROR_BAD_FILE_TYPE:
      return "it is not a regular file";
    case plat::ERROR_TOO_MANY_OPEN_FILES:
      return "too many files are open";
  }
  return "the system refused";
}

// format holds the file's name, then the reason. The error stays for the caller's
// GetLastError, whatever the line's output does to it.
void Report(const char* format, const char* name, plat::DWORD error) {
  char line[512];
  plat::wsprintfA(line, format, name, Reason(error));
  plat::OutputDebugStringA(line);
  plat::SetLastError(error);
}

constexpr char kNotRead[] = "kobanza: cannot read %s (%s); it is left untouched\n";
constexpr char kNotSaved[] = "kobanza: %s is not saved (%s)\n";

// Opens name, retrying while another game has it open for a moment.
plat::HANDLE OpenShared(const char* name, plat::DWORD access, plat::DWORD share,
                        plat::DWORD disposition) {
  for (int i = 0;; ++i) {
    plat::HANDLE file = plat::CreateFileA(name, access, share, nullptr, disposition,
                                          plat::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != plat::INVALID_HANDLE_VALUE || i + 1 == kSharingTries ||
        plat::GetLastError() != plat::ERROR_SHARING_VIOLATION) {
      return file;
    }
  }
}

// Two 32-bit numbers from the system's random source, so no other run, even one with the same
// process id and clock, picks the same name. Should the source fail, the process and the clock
// still tell this game's names from another's.
void RandomWords(plat::DWORD* words, int attempt) {
  plat::BYTE bytes[8];
  if (plat::BCryptGenRandom(nullptr, bytes, sizeof bytes, plat::BCRYPT_USE_SYSTEM_PREFERRED_RNG) ==
      0) {
    for (int w = 0; w < 2; ++w) {
      words[w] = 0;
      for (int b = 0; b < 4; ++b) words[w] = (words[w] << 8) | bytes[4 * w + b];
    }
    return;
  }
  words[0] = plat::GetCurrentProcessId();
  words[1] = plat::timeGetTime() + static_cast<plat::DWORD>(attempt);
}

// A new file beside name that no one else has, created only if nothing at all stands at that
// name. It takes the attributes of model.
plat::HANDLE CreateTemporary(const char* name, plat::HANDLE model, char* temporary) {
  for (int i = 0;; ++i) {
    plat::DWORD words[2];
    RandomWords(words, i);
    plat::wsprintfA(temporary, "%s.%08x-%08x.tmp", name, words[0], words[1]);
    plat::HANDLE file = plat::CreateFileA(temporary, plat::GENERIC_WRITE, 0, nullptr,
                                          plat::CREATE_NEW, plat::FILE_ATTRIBUTE_NORMAL, model);
    if (file != plat::INVALID_HANDLE_VALUE || i + 1 == kTemporaryTries) return file;
    const plat::DWORD error = plat::GetLastError();
    if (error != plat::ERROR_FILE_EXISTS && error != plat::ERROR_ALREADY_EXISTS) return file;
  }
}

}  // namespace

void PrepareRankingFiles() { plat::PreparePlayerFile(kRankFile, kRankTemplateFile); }

bool ReadRankFile(const char* name, void* buffer) {
  plat::HANDLE file = OpenShared(name, plat::GENERIC_READ, 0, plat::OPEN_ALWAYS);
  if (file == plat::INVALID_HANDLE_VALUE) {
    Report(kNotRead, name, plat::GetLastError());
    return false;
  }
  plat::DWORD done = 0;
  const bool read = plat::ReadFile(file, buffer, kRankFileSize, &done, nullptr);
  const plat::DWORD error = plat::GetLastError();
  plat::CloseHandle(file);
  if (!read) Report(kNotRead, name, error);
  return read;
}

bool WriteRankFile(const char* name, const void* buffer) {
  if (!NameFits(name)) {
    plat::SetLastError(plat::ERROR_PATH_NOT_FOUND);
    return false;
  }
  // The file being replaced lends its attributes, and opening it for writing refuses a
  // read-only one before anything is made; one that is gone is no obstacle.
  plat::HANDLE old = OpenShared(name, plat::GENERIC_READ | plat::GENERIC_WRITE,
                                plat::FILE_SHARE_READ, plat::OPEN_EXISTING);
  if (old == plat::INVALID_HANDLE_VALUE && plat::GetLastError() != plat::ERROR_FILE_NOT_FOUND) {
    Report(kNotSaved, name, plat::GetLastError());
    return false;
  }
  RemoveStaleTemporaries(name);
  char temporary[kTemporarySize];
  plat::HANDLE file = CreateTemporary(name, old, temporary);
  plat::DWORD error = plat::GetLastError();
  if (old != plat::INVALID_HANDLE_VALUE) plat::CloseHandle(old);
  if (file == plat::INVALID_HANDLE_VALUE) {
    Report(kNotSaved, name, error);
    return false;
  }
  plat::DWORD done = 0;
  bool saved = plat::WriteFile(file, buffer, kRankFileSize, &done, nullptr) &&
               done == kRankFileSize && plat::FlushFileBuffers(file);
  error = plat::GetLastError();
  plat::CloseHandle(file);
  // The rename refuses a file made read-only meanwhile, as it does on Windows.
  if (saved) {
    saved = plat::MoveFileExA(temporary, name,
                              plat::MOVEFILE_REPLACE_EXISTING | plat::MOVEFILE_WRITE_THROUGH);
    error = plat::GetLastError();
  }
  if (saved) return true;
  plat::DeleteFileA(temporary);
  Report(kNotSaved, name, error);
  return false;
}

void ReportNotSaved(const char* name, plat::DWORD error) { Report(kNotSaved, name, error); }
