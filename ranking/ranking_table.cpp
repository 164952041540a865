// The ranking's 120-byte files: read as they are, replaced whole so a crash cannot tear them,
// and never replaced when what is there could not be read.
#include "ranking/ranking_table.h"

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

constexpr char kNotRead[] = "kobanza: cannot read %s (%s); it is left untouched\n";
constexpr char kNotSaved[] = "kobanza: %s is not saved (%s)\n";
constexpr char kNotMade[] =
    "kobanza: the ranking cannot be made as %s (%s); times are not kept until it can\n";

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
bool remadeTold = false;
// What the last remake could not take from the template, for its notice.
plat::DWORD remakeTemplateError = 0;

constexpr char kRemade[] = "kobanza: %s was %s; it is made again from rankS.dat\n";
constexpr char kRemadeEmpty[] =
    "kobanza: %s was %s; it is made again with empty places, since rankS.dat cannot be read\n";

// Errors of the template's own, as the preparation gives them.
bool TemplateAtFault(plat::DWORD error) {
  return error == plat::ERROR_FILE_NOT_FOUND || error == plat::ERROR_BAD_FILE_TYPE ||
         error == plat::ERROR_FILE_TOO_LARGE || error == plat::ERROR_HANDLE_EOF;
}

// The bytes read, or -1 with the reason and, unless it is a missing file that quiet allows,
// the stderr line.
int ReadInto(const char* name, void* buffer, plat::DWORD disposition, bool quiet = false) {
  plat::HANDLE file = OpenShared(name, plat::GENERIC_READ, 0, disposition);
  if (file == plat::INVALID_HANDLE_VALUE) {
    const plat::DWORD error = plat::GetLastError();
    if (quiet && error == plat::ERROR_FILE_NOT_FOUND) return -1;
    ReportLine(error, kNotRead, name, ReasonInEnglish(error).text);
    return -1;
  }
  plat::DWORD done = 0;
  const bool read = plat::ReadFile(file, buffer, kRankFileSize, &done, nullptr);
  const plat::DWORD error = plat::GetLastError();
  plat::CloseHandle(file);
  if (!read) {
    ReportLine(error, kNotRead, name, ReasonInEnglish(error).text);
    return -1;
  }
  return static_cast<int>(done);
}

// Nothing at all at name: the one case a read may make the file.
bool IsMissing(const char* name) {
  plat::HANDLE file = plat::CreateFileA(name, plat::GENERIC_READ, plat::FILE_SHARE_READ, nullptr,
                                        plat::OPEN_EXISTING, plat::FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != plat::INVALID_HANDLE_VALUE) {
    plat::CloseHandle(file);
    return false;
  }
  return plat::GetLastError() == plat::ERROR_FILE_NOT_FOUND;
}

// The template's records that it holds whole; the places past them are left as they are.
// 0 with the reason when it has none; quiet, a missing one says nothing on stderr.
int ReadTemplatePlaces(RankRecord* places, plat::DWORD* error, bool quiet) {
  RankRecord read[kRankPlaces] = {};
  const int done = ReadInto(kRankTemplateFile, read, plat::OPEN_EXISTING, quiet);
  *error = done < 0 ? plat::GetLastError() : done == 0 ? plat::ERROR_HANDLE_EOF : 0;
  const int whole = done > 0 ? done / static_cast<int>(sizeof(RankRecord)) : 0;
  if (done > 0 && whole == 0) *error = plat::ERROR_FILE_CORRUPT;
  for (int k = 0; k < whole; ++k) places[k] = read[k];
  return whole;
}

const char* RepairWords(RankRepair repair) {
  switch (repair) {
    case RepairMissing:
      return "missing";
    case RepairEmpty:
      return "empty";
    default:
      return "too short";
  }
}

plat::DWORD RepairError(RankRepair repair) {
  switch (repair) {
    case RepairMissing:
      return plat::ERROR_FILE_NOT_FOUND;
    case RepairEmpty:
      return plat::ERROR_HANDLE_EOF;
    default:
      return plat::ERROR_FILE_CORRUPT;
  }
}

}  // namespace

bool IsEmptyPlace(const RankRecord& record) {
  return record.dateText[0] == '\0' && record.seconds == 0;
}

void PrepareRankingFiles() {
  playerFileReady = plat::PreparePlayerFile(kRankFile, kRankTemplateFile);
  if (playerFileReady || preparationTold) return;
  const plat::DWORD error = plat::GetLastError();
  // Without a template the first result makes the ranking, with empty places, and says so.
  if (TemplateAtFault(error)) return;
  preparationTold = true;
  ReportLine(error, kNotMade, kRankFile, ReasonInEnglish(error).text);
  NoteFailure(FailureRankingNotMade, kRankFile, error);
}

void RetryRankingPreparation() {
  if (!playerFileReady) PrepareRankingFiles();
}

bool ReadStoredPlaces(RankRecord* places, bool make, RankRepair* repair) {
  *repair = RepairNone;
  RankRecord read[kRankPlaces] = {};
  const bool missing = IsMissing(kRankFile);
  // Made here, empty, it is the file the save replaces; the open for making also refuses a
  // link of another user's, a link to nothing and a missing folder.
  int done = ReadInto(kRankFile, read, make ? plat::OPEN_ALWAYS : plat::OPEN_EXISTING, !make);
  if (done < 0 && !make && plat::GetLastError() == plat::ERROR_FILE_NOT_FOUND) done = 0;
  if (done < 0) return false;
  if (missing) *repair = RepairMissing;
  if (*repair == RepairNone && done < kRankFileSize) {
    *repair = done == 0 ? RepairEmpty : RepairShort;
  }
  if (*repair != RepairNone) {
    // Only whole records are the file's; a torn one and those past the end take the template's.
    const int whole = done / static_cast<int>(sizeof(RankRecord));
    RankRecord fromTemplate[kRankPlaces] = {};
    const int supplied = ReadTemplatePlaces(fromTemplate, &remakeTemplateError, true);
    for (int k = whole; k < kRankPlaces; ++k)
      read[k] = k < supplied ? fromTemplate[k] : RankRecord{};
  }
  for (int k = 0; k < kRankPlaces; ++k) places[k] = read[k];
  return true;
}

void TellRankingRemade(RankRepair repair) {
  if (repair == RepairNone || remadeTold) return;
  // A folder that never had a ranking nor a template to make one from lost nothing: its
  // places start empty without a word.
  if (repair == RepairMissing && remakeTemplateError == plat::ERROR_FILE_NOT_FOUND) return;
  remadeTold = true;
  if (remakeTemplateError != 0) {
    ReportLine(RepairError(repair), kRemadeEmpty, kRankFile, RepairWords(repair));
  } else {
    char line[256];
    plat::wsprintfA(line, kRemade, kRankFile, RepairWords(repair));
    plat::OutputDebugStringA(line);
  }
  NoteFailure(FailureRankingRemade, kRankFile, RepairError(repair));
  if (remakeTemplateError != 0) {
    NoteFailure(FailureRankingRemadeEmpty, kRankTemplateFile, remakeTemplateError);
  }
}

bool ReadRankFile(const char* name, void* buffer, plat::DWORD disposition) {
  return ReadInto(name, buffer, disposition) >= 0;
}

bool ReadRankTemplate(void* buffer) {
  // Read aside first: a template found empty leaves the one in memory as it was.
  RankRecord read[kRankPlaces] = {};
  plat::DWORD error = 0;
  ReadTemplatePlaces(read, &error, false);
  if (error == plat::ERROR_HANDLE_EOF) {
    ReportLine(error, kNotRead, kRankTemplateFile, ReasonInEnglish(error).text);
  }
  if (error == plat::ERROR_HANDLE_EOF || (error != 0 && error != plat::ERROR_FILE_CORRUPT)) {
    plat::SetLastError(error);
    return false;
  }
  // Places past a short template's end are empty ones, never an old place's date at 0 seconds.
  RankRecord* places = static_cast<RankRecord*>(buffer);
  for (int k = 0; k < kRankPlaces; ++k) places[k] = read[k];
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
    ReportLine(error, kNotSaved, name, ReasonInEnglish(error).text);
    return false;
  }
  RemoveStaleTemporaries(name);
  char temporary[kTemporarySize];
  plat::HANDLE file = CreateTemporary(name, old, temporary);
  plat::DWORD error = plat::GetLastError();
  if (old != plat::INVALID_HANDLE_VALUE) plat::CloseHandle(old);
  if (file == plat::INVALID_HANDLE_VALUE) {
    ReportLine(error, kNotSaved, name, ReasonInEnglish(error).text);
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
  ReportLine(error, kNotSaved, name, ReasonInEnglish(error).text);
  return false;
}
