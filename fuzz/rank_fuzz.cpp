// Any bytes as a folder's ranking: the state and contents of "rank.dat" and "rankS.dat" in a
// scratch folder, portable or installed (the template apart in the installed data, the ranking
// made from it at start), whatever stands where the lock file goes, and temporaries a killed
// save left, stale or young; then result entries and resets through the real code and file
// layer, each with one system call of the file layer failing if the bytes say so. A file that
// could be read and replaced holds the table's five places after each, or with a failed call its
// old bytes; one that could not is unchanged; nothing is left behind; the table stays sorted
// after an entry, empty places last; a save removes the stale temporaries and nothing else. The
// scratch folder goes when the fuzzer ends.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/fault_files.h"
#include "fuzz/scratch_folder.h"
#include "platform/home/file_rule.h"
#include "ranking/ranking.h"

namespace fs = std::filesystem;

// The calls of the ranking that reach beyond files: the reset's notice, the clock and the
// calendar, which runs a second a call.
namespace plat {
int MessageBoxA(HWND, LPCSTR, LPCSTR, UINT) { return IDOK; }
DWORD timeGetTime() {
  static DWORD clock = 0;
  return clock += 16;
}
void GetLocalTime(SYSTEMTIME* out) {
  static WORD second = 0;
  *out = SYSTEMTIME{2025, 1, 3, 1, 12, 0, static_cast<WORD>(second++ % 60), 0};
}
}  // namespace plat

namespace {

enum State { Missing, Regular, ReadOnly, Folder, Fifo, Link, kStates };

struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::uint8_t Byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  std::string Bytes(std::size_t most) {
    std::size_t n = Byte() % (most + 1);
    if (n > size) n = size;
    std::string out(reinterpret_cast<const char*>(data), n);
    data += n, size -= n;
    return out;
  }
};

// A FIFO or a folder reads as nothing, without blocking.
std::string Slurp(const char* path) {
  if (!fs::is_regular_file(path)) return "";
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Make(const char* name, State state, const std::string& bytes) {
  switch (state) {
    case Missing:
      return;
    case Regular:
    case ReadOnly:
      std::ofstream(name, std::ios::binary) << bytes;
      if (state == ReadOnly) chmod(name, 0444);
      return;
    case Folder:
      mkdir(name, 0755);
      return;
    case Fifo:
      mkfifo(name, 0644);
      return;
    case Link:
      mkdir("elsewhere", 0755);
      std::ofstream("elsewhere/target", std::ios::binary) << bytes;
      symlink("elsewhere/target", name);
      return;
    default:
      return;
  }
}

const char* StoredPath(State state) { return state == Link ? "elsewhere/target" : "rank.dat"; }

// What a killed save or another program left beside the ranking: temporaries of the save's own
// pattern, stale (an hour old) or young, and names and a folder that only look like one.
struct Planted {
  const char* name;
  bool folder;
  bool stale;
  bool removable;  // the next save must remove it
};
constexpr Planted kPlanted[] = {
    {"rank.dat.0000abcd-00001234.tmp", false, true, true},
    {"rank.dat.1-2.tmp", false, true, true},
    {"rank.dat.00000001-00000002.tmp", false, false, false},
    {"rank.dat.aa-bb.tmp", true, true, false},
    {"rank.dat.x-1.tmp", false, true, false},
    {"rank.dat.1-2.tmp.bak", false, true, false},
};

void Plant(std::uint8_t which) {
  const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (int i = 0; i < static_cast<int>(std::size(kPlanted)); ++i) {
    if (!(which >> i & 1)) continue;
    const Planted& p = kPlanted[i];
    if (p.folder) {
      mkdir(p.name, 0755);
    } else {
      std::ofstream(p.name, std::ios::binary) << "half";
    }
    if (p.stale) fs::last_write_time(p.name, hourAgo);
  }
}

bool IsPlanted(const std::string& name) {
  for (const Planted& p : kPlanted) {
    if (name == p.name) return true;
  }
  return false;
}

// After a save that replaced the table, the stale temporaries are gone and the others stay.
void CheckPlanted(std::uint8_t which, bool saved) {
  for (int i = 0; i < static_cast<int>(std::size(kPlanted)); ++i) {
    if (!(which >> i & 1)) continue;
    const bool there = fs::exists(fs::symlink_status(kPlanted[i].name));
    if (!kPlanted[i].removable && !there) std::abort();
    if (kPlanted[i].removable && saved && there) std::abort();
  }
}

// What stands where the lock file goes: nothing, the player's own file, a read-only file, a
// folder, a FIFO or a link to a device. None of them may stop a save.
void MakeLock(std::uint8_t state) {
  switch (state % 6) {
    case 1:
      std::ofstream("rank.dat.lock").close();
      return;
    case 2:
      std::ofstream("rank.dat.lock").close();
      chmod("rank.dat.lock", 0444);
      return;
    case 3:
      mkdir("rank.dat.lock", 0755);
      return;
    case 4:
      mkfifo("rank.dat.lock", 0644);
      return;
    case 5:
      symlink("/dev/null", "rank.dat.lock");
      return;
    default:
      return;
  }
}

// The only names the folder may hold afterwards; the lock file stays by design. Beside a
// linked file, only that file: a copy made for a move across file systems is gone too.
void CheckNothingLeft() {
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name != "rank.dat" && name != "rankS.dat" && name != "elsewhere" && name != "data" &&
        name != "rank.dat.tmp" && name != "rank.dat.lock" && !IsPlanted(name)) {
      std::abort();
    }
  }
  if (!fs::is_directory("elsewhere")) return;
  for (const auto& entry : fs::directory_iterator("elsewhere")) {
    if (entry.path().filename() != "target") std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder;
  folder.Enter();
  Input in{data, size};
  const auto rankState = static_cast<State>(in.Byte() % kStates);
  const auto templateState = static_cast<State>(in.Byte() % 4);
  const std::uint8_t operations = in.Byte();
  const std::uint8_t flags = in.Byte();
  if (flags & 1) mkdir("rank.dat.tmp", 0755);  // a stale temporary in the old place
  // Installed: this folder is the player's, and the template lies in the installed data.
  const bool installed = (flags & 2) != 0;
  const std::uint8_t planted = flags & 4 ? in.Byte() : 0;
  Plant(planted);
  MakeLock(flags >> 3);
  home::FileRule rule;
  if (installed) {
    rule.installed = true;
    rule.dataDir = std::string(folder.Path()) + "/data";
    rule.playerDir = folder.Path();
    mkdir("data", 0755);
  }
  home::UseFileRule(rule);
  Make("rank.dat", rankState, in.Bytes(200));
  const std::string templateBytes = in.Bytes(200);
  Make(installed ? "data/rankS.dat" : "rankS.dat", templateState, templateBytes);
  // A template missing, empty or not a file refuses every reset, which then writes nothing,
  // and installed, the seed: the first result makes the ranking then, with empty places.
  const bool templateUsable =
      (templateState == Regular || templateState == ReadOnly) && !templateBytes.empty();
  std::memset(RankingTable, 0, sizeof RankingTable);
  std::memset(RankingTemplate, 0, sizeof RankingTemplate);
  PrepareRankingFiles();
  if (installed && rankState == Missing && !templateUsable &&
      fs::exists(fs::symlink_status("rank.dat"))) {
    std::abort();
  }
  // The seed is always a whole table: the template's whole records, then empty places.
  if (installed && rankState == Missing && templateUsable) {
    std::string seeded = templateBytes.substr(0, templateBytes.size() / 24 * 24);
    seeded.resize(kRankFileSize, '\0');
    if (Slurp("rank.dat") != seeded) std::abort();
  }

  const bool replaceable = rankState == Missing || rankState == Regular || rankState == Link;
  for (int step = 0; step < 4; ++step) {
    const std::string before = Slurp(StoredPath(rankState));
    const std::uint8_t plan = in.Byte();
    if (plan & 0x80) fault::Arm(plan & 0x1F, fault::ErrorFromByte(in.Byte()));
    if (operations >> (2 * step) & 1) {
      ResetRanking(nullptr);
    } else {
      std::uint32_t seconds = in.Byte() | in.Byte() << 8 | in.Byte() << 16;
      EnterResult(seconds);
      if (LatestRankIndex > kRankPlaces || RankingTable[LatestRankIndex].seconds != seconds) {
        std::abort();
      }
      // Sorted, empty places last; and an empty place left means the result took a place. An
      // unread ranking is not sorted: the result stands apart.
      for (int i = 0; i < kRankPlaces && !RankingUnread; ++i) {
        const bool empty = IsEmptyPlace(RankingTable[i]);
        const bool nextEmpty = IsEmptyPlace(RankingTable[i + 1]);
        if (empty && !nextEmpty) std::abort();
        if (!empty && !nextEmpty && RankingTable[i].seconds > RankingTable[i + 1].seconds) {
          std::abort();
        }
        if (empty && LatestRankIndex == kLatestRecord) std::abort();
      }
    }
    const bool faulted = fault::Disarm();
    const std::string after = Slurp(StoredPath(rankState));
    const bool refused = (operations >> (2 * step) & 1) && !templateUsable;
    const bool whole = after.size() == kRankFileSize &&
                       std::memcmp(after.data(), RankingTable, kRankFileSize) == 0;
    if (refused) {
      if (after != before) std::abort();
    } else if (faulted) {
      if (after != before && !(replaceable && whole)) std::abort();
    } else if (replaceable) {
      if (after.size() != kRankFileSize || std::memcmp(after.data(), RankingTable, 120) != 0) {
        std::abort();
      }
    } else if (after != before) {
      std::abort();
    }
    if (rankState == Link && !fs::is_symlink("rank.dat")) std::abort();
    CheckPlanted(planted, replaceable && !refused && after != before);
    CheckNothingLeft();
  }
  home::UseFileRule(home::FileRule{});
  folder.Clear();
  folder.Leave();
  return 0;
}
