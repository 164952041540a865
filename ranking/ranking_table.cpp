// The ranking's 120-byte files: read as they are, replaced whole so a crash cannot tear them.
#include "ranking/ranking_table.h"

#include "platform/platform.h"

const char* const kRankFile = "rank.dat";
const char* const kRankTemplateFile = "rankS.dat";

RankRecord RankingTable[kRankPlaces + 1] = {};
RankRecord RankingTemplate[kRankPlaces] = {};
std::uint8_t LatestRankIndex = 0;

namespace {

constexpr int kMaxNameLength = 250;
constexpr char kTemporarySuffix[] = ".tmp";

// name + ".tmp", in the same directory so the rename stays on one volume.
bool TemporaryName(const char* name, char* out) {
  int length = 0;
  while (name[length] != '\0') {
    if (length >= kMaxNameLength) return false;
    out[length] = name[length];
    ++length;
  }
  for (char c : kTemporarySuffix) out[length++] = c;
  return true;
}

}  // namespace

void ReadRankFile(const char* name, void* buffer) {
  plat::HANDLE file = plat::CreateFileA(name, plat::GENERIC_READ, 0, nullptr, plat::OPEN_ALWAYS,
                                        plat::FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == plat::INVALID_HANDLE_VALUE) return;
  plat::DWORD done = 0;
  plat::ReadFile(file, buffer, kRankFileSize, &done, nullptr);
  plat::CloseHandle(file);
}

// The 120 bytes go to a temporary file that replaces the ranking only once it is complete
// and on disk; a failed write leaves the old ranking in place.
void WriteRankFile(const char* name, const void* buffer) {
  char temporary[kMaxNameLength + sizeof(kTemporarySuffix)];
  if (!TemporaryName(name, temporary)) return;
  plat::HANDLE file =
      plat::CreateFileA(temporary, plat::GENERIC_WRITE, plat::FILE_SHARE_WRITE, nullptr,
                        plat::CREATE_ALWAYS, plat::FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == plat::INVALID_HANDLE_VALUE) return;
  plat::DWORD done = 0;
  const bool written = plat::WriteFile(file, buffer, kRankFileSize, &done, nullptr) &&
                       done == kRankFileSize && plat::FlushFileBuffers(file);
  plat::CloseHandle(file);
  if (!written) return;
  plat::MoveFileExA(temporary, name,
                    plat::MOVEFILE_REPLACE_EXISTING | plat::MOVEFILE_WRITE_THROUGH);
}
