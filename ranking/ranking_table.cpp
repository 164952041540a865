// The ranking's 120-byte files: read as they are, replaced whole so a crash cannot tear them,
// and never replaced when what is there could not be read.
#include "ranking/ranking_table.h"

#include <cstdarg>

#include "platform/platform.h"
#include "ranking/failure_notice.h"
#include "ranking/rank_folder.h"
#include "ranking/reasons.h"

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

// The reason in English, as the stderr lines speak whatever the player's language.
struct EnglishReason {
  char text[kReasonSize];
};

EnglishReason Reason(plat::DWORD error) {
  EnglishReason reason;
  FormatReason(LanguageEn, error, reason.text);
  return reason;
}

// A line for stderr, its format checked against its arguments (the file's name, then the
// error's reason). The error stays for the caller's GetLastError, whatever the line's output
// does to it.
__attribute__((format(printf, 2, 3))) void Report(plat::DWORD error, const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  plat::wvsprintfA(line, format, args);
  va_end(args);
  plat::OutputDebugStringA(line);
  plat::SetLastError(error);
}

constexpr char kNotRead[] = "kobanza: cannot read %s (%s); it is left untouched\n";
constexpr char kNotSaved[] = "kobanza: %s is not saved (%s)\n";
constexpr char kNotMade[] =
    "kobanza: the ranking cannot be made from %s (%s); times are not kept until it can\n";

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

namespace {

bool playerFileReady = true;
bool preparationTold = false;

// Errors of the template's own, as the preparation gives them.
bool TemplateAtFault(plat::DWORD error) {
  return error == plat::ERROR_FILE_NOT_FOUND || error == plat::ERROR_BAD_FILE_TYPE ||
         error == plat::ERROR_FILE_TOO_LARGE || error == plat::ERROR_HANDLE_EOF;
}

// The bytes read, or -1 with the reason and the stderr line.
int ReadInto(const char* name, void* buffer, plat::DWORD disposition) {
  plat::HANDLE file = OpenShared(name, plat::GENERIC_READ, 0, disposition);
  if (file == plat::INVALID_HANDLE_VALUE) {
    const plat::DWORD error = plat::GetLastError();
    Report(error, kNotRead, name, Reason(error).text);
    return -1;
  }
  plat::DWORD done = 0;
  const bool read = plat::ReadFile(file, buffer, kRankFileSize, &done, nullptr);
  const plat::DWORD error = plat::GetLastError();
  plat::CloseHandle(file);
  if (!read) {
    Report(error, kNotRead, name, Reason(error).text);
    return -1;
  }
  return static_cast<int>(done);
}

}  // namespace

void PrepareRankingFiles() {
  playerFileReady = plat::PreparePlayerFile(kRankFile, kRankTemplateFile);
  if (playerFileReady || preparationTold) return;
  preparationTold = true;
  const plat::DWORD error = plat::GetLastError();
  const char* culprit = TemplateAtFault(error) ? kRankTemplateFile : kRankFile;
  Report(error, kNotMade, culprit, Reason(error).text);
  NoteFailure(FailureRankingNotMade, culprit, error);
}

bool RankingFileReady() {
  if (!playerFileReady) PrepareRankingFiles();
  return playerFileReady;
}

bool ReadRankFile(const char* name, void* buffer, plat::DWORD disposition) {
  return ReadInto(name, buffer, disposition) >= 0;
}

bool ReadRankTemplate(void* buffer) {
  // Read aside first: a template found empty leaves the one in memory as it was.
  RankRecord read[kRankPlaces] = {};
  const int done = ReadInto(kRankTemplateFile, read, plat::OPEN_EXISTING);
  if (done < 0) return false;
  if (done == 0) {
    Report(plat::ERROR_HANDLE_EOF, kNotRead, kRankTemplateFile,
           Reason(plat::ERROR_HANDLE_EOF).text);
    return false;
  }
  char* bytes = static_cast<char*>(buffer);
  const char* from = reinterpret_cast<const char*>(read);
  for (int i = 0; i < done; ++i) bytes[i] = from[i];
  return true;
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
    const plat::DWORD error = plat::GetLastError();
    Report(error, kNotSaved, name, Reason(error).text);
    return false;
  }
  RemoveStaleTemporaries(name);
  char temporary[kTemporarySize];
  plat::HANDLE file = CreateTemporary(name, old, temporary);
  plat::DWORD error = plat::GetLastError();
  if (old != plat::INVALID_HANDLE_VALUE) plat::CloseHandle(old);
  if (file == plat::INVALID_HANDLE_VALUE) {
    Report(error, kNotSaved, name, Reason(error).text);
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
  Report(error, kNotSaved, name, Reason(error).text);
  return false;
}

void ReportNotSaved(const char* name, plat::DWORD error) {
  Report(error, kNotSaved, name, Reason(error).text);
}
