// The ranking under hostile conditions, through whole games: every state of rank.dat that a
// folder, another program or a full disk can give it, kills during the result entry, and two
// games finishing in one folder. The player always sees the result; rank.dat is always the
// old or a new whole table.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <set>

#include "tests/replay/game_script.h"
#include "tests/replay/harness.h"
#include "tests/support/case_name.h"

namespace replay_test {
namespace {

namespace fs = std::filesystem;
using support::PrintTo;

// Seeds whose games are short, so the loops below spend their time near the entry.
constexpr unsigned kSeedA = 57574;
constexpr unsigned kSeedB = 53267;

const std::vector<Place> kOld = {{"2020/01/01 10:00:00", 100},
                                 {"2020/01/02 10:00:00", 200},
                                 {"2020/01/03 10:00:00", 300},
                                 {"2020/01/04 10:00:00", 400},
                                 {"2020/01/05 10:00:00", 500}};

// A whole game that ends in the clear scene's first frame, with its dump written to
// dumpPath (absolute, so a full disk in the run directory cannot refuse it).
Script Game(unsigned seed, const std::string& dumpPath, int* seconds = nullptr) {
  Script script;
  script.Add("start " + std::to_string(seed));
  AppendStartGame(script);
  const int frames = AppendUndoWalk(script, RecomputeShuffle(seed));
  if (seconds != nullptr) *seconds = SecondsAfterFrames(frames);
  script.Add("frames 1");
  script.Add("dump " + dumpPath);
  return script;
}

// The same, and half a second of the clear screen after it, as a player sees it: games that
// finish together give one that waits for the lock the frames to take it in.
Script GameInCompany(unsigned seed, const std::string& dumpPath, int* seconds = nullptr) {
  Script script = Game(seed, dumpPath, seconds);
  script.Add("frames 30");
  return script;
}

std::vector<std::string> Temporaries(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, std::regex(R"(rank\.dat\.[0-9a-f]+-[0-9a-f]+\.tmp)"))) {
      found.push_back(name);
    }
  }
  return found;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each case turns a run directory holding the fixture sheets into one hostile state. It
// returns the path of the file that holds the stored table (empty when there is none to
// check) and may start a helper process, stopped after the run.
struct RankState {
  std::string stored;
  pid_t helper = 0;
  std::vector<std::string> wrapper;      // how the driver is started
  std::vector<std::string> environment;  // entries that replace the inherited ones
  std::string skip;                      // why this machine cannot show the case
  std::string absent;                    // a path the run must not create
};

// The stored file's bytes even where the case took its owner's read right: the right is lent
// for the read and taken back, so an ordinary user checks the unreadable case as root does.
std::string SlurpStored(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || access(path.c_str(), R_OK) == 0) return Slurp(path);
  chmod(path.c_str(), st.st_mode | S_IRUSR);
  std::string bytes = Slurp(path);
  chmod(path.c_str(), st.st_mode & 07777);
  return bytes;
}

RankState Stored(const std::string& path) {
  RankState setup;
  setup.stored = path;
  return setup;
}

RankState Skip(const std::string& why) {
  RankState setup;
  setup.skip = why;
  return setup;
}

RankState PlainFile(RunDir& dir) {
  dir.WriteBytes("rank.dat", RankFileBytes(kOld));
  return Stored(dir.File("rank.dat"));
}

// Another program holds rank.dat with a lock of one kind while the game plays: flock (as the
// game itself takes), a POSIX record lock for writing (lockf, most tools) or for reading.
enum class LockKind { Flock, RecordWrite, RecordRead };

RankState HeldBy(RunDir& dir, LockKind kind) {
  RankState setup = PlainFile(dir);
  int ready[2];
  if (pipe(ready) != 0) return Skip("no pipe");
  setup.helper = fork();
  if (setup.helper == 0) {
    const int held = open(setup.stored.c_str(), kind == LockKind::RecordRead ? O_RDONLY : O_RDWR);
    bool locked = false;
    if (kind == LockKind::Flock) {
      locked = flock(held, LOCK_EX) == 0;
    } else if (kind == LockKind::RecordWrite) {
      locked = lockf(held, F_LOCK, 0) == 0;
    } else {
      struct flock range = {};
      range.l_type = F_RDLCK;
      range.l_whence = SEEK_SET;
      locked = fcntl(held, F_SETLK, &range) == 0;
    }
    char byte = 1;
    if (locked && write(ready[1], &byte, 1) == 1) pause();
    _exit(0);
  }
  char byte = 0;
  if (read(ready[0], &byte, 1) != 1) setup.skip = "the locking helper did not start";
  close(ready[0]);
  close(ready[1]);
  return setup;
}

RankState Locked(RunDir& dir) { return HeldBy(dir, LockKind::Flock); }
RankState RecordLocked(RunDir& dir) { return HeldBy(dir, LockKind::RecordWrite); }
RankState ReadRecordLocked(RunDir& dir) { return HeldBy(dir, LockKind::RecordRead); }

// What the driver reads besides its run folder, copied where nobody may read it: a build in a
// folder private to root is out of nobody's reach. The solver's tables are linked from the
// build, and a sanitizer's suppressions file is named by its options.
void ReadableForNobody(RunDir& dir, RankState& setup) {
  const std::string tables = dir.File("patterns.dat");
  fs::remove(tables);
  fs::copy_file(KOBANZA_PATTERNS_FILE, tables);
  chmod(tables.c_str(), 0644);
  const char* given = std::getenv("LSAN_OPTIONS");
  if (given == nullptr) return;
  std::string options = given;
  const std::string key = "suppressions=";
  const std::size_t at = options.find(key);
  if (at == std::string::npos) return;
  const std::size_t start = at + key.size();
  const std::size_t end = std::min(options.find(':', start), options.size());
  const std::string copy = (fs::path(dir.Path()).parent_path() / "lsan.supp").string();
  fs::copy_file(options.substr(start, end - start), copy, fs::copy_options::overwrite_existing);
  chmod(copy.c_str(), 0644);
  options.replace(start, end - start, copy);
  setup.environment.push_back("LSAN_OPTIONS=" + options);
}

// Not readable by the player, in a folder the player may write. Root reads anything, so as
// root the driver runs as nobody.
RankState Unreadable(RunDir& dir) {
  RankState setup = PlainFile(dir);
  chmod(setup.stored.c_str(), 0);
  if (geteuid() != 0) return setup;
  if (access("/usr/bin/setpriv", X_OK) != 0) return Skip("root without setpriv");
  setup.wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  chmod(fs::path(dir.Path()).parent_path().c_str(), 0755);
  chmod(dir.Path().c_str(), 0777);
  ReadableForNobody(dir, setup);
  return setup;
}

RankState ReadOnly(RunDir& dir) {
  RankState setup = PlainFile(dir);
  chmod(setup.stored.c_str(), 0444);
  return setup;
}

RankState Fifo(RunDir& dir) {
  mkfifo(dir.File("rank.dat").c_str(), 0644);
  return {};
}

RankState Folder(RunDir& dir) {
  fs::create_directory(dir.File("rank.dat"));
  return {};
}

// rank.dat a link into another folder: the table is replaced there and the link stays.
RankState Linked(RunDir& dir) {
  const std::string elsewhere = fs::path(dir.Path()).parent_path() / "elsewhere";
  fs::create_directory(elsewhere);
  std::ofstream(elsewhere + "/real.dat", std::ios::binary) << RankFileBytes(kOld);
  fs::create_symlink("../elsewhere/real.dat", dir.File("rank.dat"));
  return Stored(elsewhere + "/real.dat");
}

// In a folder two players share, the other one made the link, or owns what it leads to: the
// game neither reads nor replaces through it. Only root can hand a file to another user.
RankState PlantedLink(RunDir& dir) {
  RankState setup = Linked(dir);
  if (geteuid() != 0) return Skip("only root can make a link of another user's");
  if (lchown(dir.File("rank.dat").c_str(), 65534, 65534) != 0) return Skip("lchown failed");
  return setup;
}

RankState LinkToAnotherPlayersFile(RunDir& dir) {
  RankState setup = Linked(dir);
  if (geteuid() != 0) return Skip("only root can make a file of another user's");
  if (chown(setup.stored.c_str(), 65534, 65534) != 0) return Skip("chown failed");
  chmod(setup.stored.c_str(), 0666);
  return setup;
}

// A link to nothing: no table is made where it points.
RankState DanglingLink(RunDir& dir) {
  RankState setup;
  setup.absent = fs::path(dir.Path()).parent_path() / "nowhere.dat";
  fs::create_symlink("../nowhere.dat", dir.File("rank.dat"));
  return setup;
}

// A link into a folder that is gone: the folder is what the player is told of, and nothing is
// made there.
RankState LinkIntoAMissingFolder(RunDir& dir) {
  RankState setup;
  setup.absent = fs::path(dir.Path()).parent_path() / "gone";
  fs::create_symlink("../gone/rank.dat", dir.File("rank.dat"));
  return setup;
}

// What an older game or a crash could have left where a temporary file might go.
RankState StaleTemporaries(RunDir& dir) {
  RankState setup = PlainFile(dir);
  fs::create_directory(dir.File("rank.dat.tmp"));
  dir.WriteBytes("rank.dat.tmp.1", "stale");
  return setup;
}

// What the player is told, in the box's first line.
constexpr char kNotRead[] = "ランキングを読み込めなかったため、今回の記録は保存されませんでした。";
constexpr char kNotSaved[] = "今回の記録を保存できませんでした。";
constexpr char kDenied[] = "アクセスが拒否されました（読み取り専用か、権限がありません）。";
constexpr char kNotAFile[] = "通常のファイルではありません。";
constexpr char kHeld[] = "ほかのプログラムが使用中です。";
constexpr char kMissing[] = "ファイルが見つかりません。";
constexpr char kNoFolder[] = "フォルダが見つかりません。";

// The one box line the driver prints for a failure with rank.dat.
std::string RankBox(const char* lead, const char* reason) {
  return std::string("box ランキング | ") + lead + "\\nrank.dat\\n" + reason;
}

struct HostileCase {
  const char* name;
  RankState (*make)(RunDir&);
  bool readable;
  bool saved;
  const char* reason;     // part of the stderr line when nothing is saved
  const char* boxReason;  // the box's last line when nothing is saved
};

const HostileCase kHostileCases[] = {
    {"PlainFileIsSaved", PlainFile, true, true, "", ""},
    {"LockedIsKept", Locked, false, false, "another program holds it", kHeld},
    {"RecordLockedIsKept", RecordLocked, false, false, "another program holds it", kHeld},
    {"ReadRecordLockedIsKept", ReadRecordLocked, false, false, "another program holds it", kHeld},
    {"UnreadableIsKept", Unreadable, false, false, "access is denied", kDenied},
    {"ReadOnlyIsKept", ReadOnly, true, false, "read-only", kDenied},
    {"FifoIsKeptWithoutBlocking", Fifo, false, false, "not a regular file", kNotAFile},
    {"FolderIsKept", Folder, false, false, "not a regular file", kNotAFile},
    {"LinkIsWrittenThrough", Linked, true, true, "", ""},
    {"PlantedLinkIsNotFollowed", PlantedLink, false, false, "access is denied", kDenied},
    {"LinkToAnotherPlayersFileIsNotFollowed", LinkToAnotherPlayersFile, false, false,
     "access is denied", kDenied},
    {"DanglingLinkMakesNoTable", DanglingLink, false, false, "missing", kMissing},
    {"LinkIntoAMissingFolderMakesNoFolder", LinkIntoAMissingFolder, false, false, "missing",
     kNoFolder},
    {"StaleTemporariesAreSteppedOver", StaleTemporaries, true, true, "", ""},
};

class HostileRankTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileRankTest, TheResultIsShownAndNoTimeIsLost) {
  const HostileCase& c = GetParam();
  RunDir dir;
  dir.WriteFixtureSheets();
  RankState setup = c.make(dir);
  if (!setup.skip.empty()) GTEST_SKIP() << setup.skip;
  const std::string before = setup.stored.empty() ? "" : SlurpStored(setup.stored);
  int seconds = 0;
  const std::string dumpPath = dir.File("clear.json");
  Script script = Game(kSeedA, dumpPath, &seconds);
  script.Add("drawlog " + dir.File("clear.drawlog"));
  if (!c.saved) script.Add("answer ok");
  RunResult result = dir.Finish(dir.Start(script, "", setup.wrapper, setup.environment));
  if (setup.helper > 0) {
    kill(setup.helper, SIGKILL);
    waitpid(setup.helper, nullptr, 0);
  }
  ASSERT_EQ(result.exitCode, 0) << result.err;

  // What the player sees: the result in first place of the panel, or, with nothing read, in
  // the sixth row below the five empty places that the table held.
  const std::string index = c.readable ? "0" : "5";
  ExpectFields(dir.Dump("clear"),
               {{"scene", "2"},
                {"latestRankIndex", index},
                {"ranking." + index + ".seconds", std::to_string(seconds)},
                {"ranking.1.seconds", c.readable ? "100" : "0"}},
               "the clear scene's first frame");
  // With nothing read the panel says so, in place of five places it would have to make up.
  const std::string drawn = Slurp(dir.File("clear.drawlog"));
  EXPECT_EQ(drawn.find("text back 418 130 ランキングを読み込めず、") != std::string::npos,
            !c.readable)
      << drawn;
  EXPECT_EQ(drawn.find("text back 508 130 2020/01/01 10:00:00") != std::string::npos, c.readable)
      << drawn;
  if (!setup.stored.empty()) {
    const std::string after = SlurpStored(setup.stored);
    ASSERT_EQ(after.size(), 120u);
    if (c.saved) {
      EXPECT_EQ(after.substr(24), before.substr(0, 96)) << "the old places moved down";
      EXPECT_EQ(static_cast<unsigned char>(after[20]), seconds);
    } else {
      EXPECT_EQ(after, before) << "rank.dat is kept byte for byte";
    }
  }
  if (c.saved) {
    EXPECT_EQ(result.err, "");
  } else {
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find("rank.dat"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
  }
  // Told once, in a box after the frame that shows the result.
  std::vector<std::string> boxes;
  for (const std::string& line : result.OutLines()) {
    if (line.rfind("box ", 0) == 0) boxes.push_back(line);
  }
  if (c.saved) {
    EXPECT_EQ(boxes, std::vector<std::string>{});
  } else {
    EXPECT_EQ(boxes,
              std::vector<std::string>{RankBox(c.readable ? kNotSaved : kNotRead, c.boxReason)});
  }
  EXPECT_EQ(Temporaries(dir.Path()), std::vector<std::string>{});
  if (c.make == Linked || c.make == PlantedLink || c.make == LinkToAnotherPlayersFile) {
    EXPECT_TRUE(fs::is_symlink(dir.File("rank.dat"))) << "the link stays";
  }
  if (!setup.absent.empty()) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(setup.absent))) << setup.absent << " was made";
  }
}

INSTANTIATE_TEST_SUITE_P(Ranking, HostileRankTest, ::testing::ValuesIn(kHostileCases),
                         support::CaseName());

// Whatever stands where the lock file goes, the time is saved, or the player is told that the
// lock file is in the way and why. Root reads any file, so another player's lock is met by the
// game run as nobody.
struct LockState {
  std::vector<std::string> wrapper;
  std::vector<std::string> environment;
  pid_t helper = 0;
  std::string skip;
};

LockState AsNobody(RunDir& dir) {
  LockState state;
  if (geteuid() != 0) {
    state.skip = "only root can give the lock file to another player";
    return state;
  }
  if (access("/usr/bin/setpriv", X_OK) != 0) {
    state.skip = "root without setpriv";
    return state;
  }
  state.wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  chmod(fs::path(dir.Path()).parent_path().c_str(), 0755);
  chmod(dir.Path().c_str(), 0777);
  chmod(dir.File("rank.dat").c_str(), 0666);
  RankState files;
  ReadableForNobody(dir, files);
  state.environment = files.environment;
  return state;
}

LockState LockIsAFolder(RunDir& dir) {
  fs::create_directory(dir.File("rank.dat.lock"));
  return {};
}
LockState LockIsAFifo(RunDir& dir) {
  mkfifo(dir.File("rank.dat.lock").c_str(), 0644);
  return {};
}
// A link to a device: /dev/null is root's, so only root's game follows the link to it; any
// other player's is refused it as another's file (root plays that case as nobody, whom its
// link is refused to as well).
LockState LockLinksToDevNull(RunDir& dir) {
  LockState state;
  if (geteuid() != 0) {
    state.skip = "only root owns /dev/null";
    return state;
  }
  fs::create_symlink("/dev/null", dir.File("rank.dat.lock"));
  return state;
}
LockState LockLinksToAnotherPlayersDevice(RunDir& dir) {
  fs::create_symlink("/dev/null", dir.File("rank.dat.lock"));
  return geteuid() == 0 ? AsNobody(dir) : LockState{};
}
LockState LockIsReadOnly(RunDir& dir) {
  dir.WriteBytes("rank.dat.lock", "");
  chmod(dir.File("rank.dat.lock").c_str(), 0444);
  return {};
}
LockState LockIsAnotherPlayersFile(RunDir& dir) {
  dir.WriteBytes("rank.dat.lock", "");
  chmod(dir.File("rank.dat.lock").c_str(), 0644);
  return AsNobody(dir);
}
LockState LockIsAnotherPlayersPrivateFile(RunDir& dir) {
  dir.WriteBytes("rank.dat.lock", "");
  chmod(dir.File("rank.dat.lock").c_str(), 0600);
  return AsNobody(dir);
}
// Another program holds the lock for longer than any save takes.
LockState LockIsHeld(RunDir& dir) {
  LockState state;
  dir.WriteBytes("rank.dat.lock", "");
  int ready[2];
  if (pipe(ready) != 0) {
    state.skip = "no pipe";
    return state;
  }
  state.helper = fork();
  if (state.helper == 0) {
    const int held = open(dir.File("rank.dat.lock").c_str(), O_RDONLY);
    char byte = 1;
    if (flock(held, LOCK_EX) == 0 && write(ready[1], &byte, 1) == 1) pause();
    _exit(0);
  }
  char byte = 0;
  if (read(ready[0], &byte, 1) != 1) state.skip = "the locking helper did not start";
  close(ready[0]);
  close(ready[1]);
  return state;
}

struct LockCase {
  const char* name;
  LockState (*make)(RunDir&);
  bool saved;
  const char* boxLead;    // the box's first line; empty for no box
  const char* boxReason;  // its last line
  const char* line;       // the one stderr line; empty for none
  bool waits = false;     // the entry waits for the lock over the frames that follow
};

constexpr char kLockUnusable[] =
    "ロック用のファイルが使えないため、ロックせずにランキングを保存しました。";

const LockCase kLockCases[] = {
    {"FolderIsSteppedOver", LockIsAFolder, true, kLockUnusable, kNotAFile,
     "rank.dat.lock cannot be used (it is not a regular file); the ranking is saved without it"},
    {"FifoIsSteppedOverWithoutBlocking", LockIsAFifo, true, kLockUnusable, kNotAFile,
     "rank.dat.lock cannot be used (it is not a regular file); the ranking is saved without it"},
    {"LinkToDevNullIsSteppedOver", LockLinksToDevNull, true, kLockUnusable, kNotAFile,
     "rank.dat.lock cannot be used (it is not a regular file); the ranking is saved without it"},
    {"LinkToAnotherPlayersDeviceIsSteppedOver", LockLinksToAnotherPlayersDevice, true,
     kLockUnusable, kDenied,
     "rank.dat.lock cannot be used (access is denied: it or its folder is read-only or not the "
     "player's); the ranking is saved without it"},
    {"ReadOnlyFileLocks", LockIsReadOnly, true, "", "", ""},
    {"AnotherPlayersFileLocks", LockIsAnotherPlayersFile, true, "", "", ""},
    {"AnotherPlayersPrivateFileIsSteppedOver", LockIsAnotherPlayersPrivateFile, true, kLockUnusable,
     kDenied,
     "rank.dat.lock cannot be used (access is denied: it or its folder is read-only or not the "
     "player's); the ranking is saved without it"},
    {"HeldByAnotherProgramIsNamed", LockIsHeld, false, kNotSaved, kHeld,
     "rank.dat.lock is held (another program holds it); the ranking is not changed", true},
};

class HostileLockTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(HostileLockTest, TheTimeIsSavedOrTheLockIsNamed) {
  const LockCase& c = GetParam();
  RunDir dir;
  dir.WriteFixtureSheets();
  dir.WriteBytes("rank.dat", RankFileBytes(kOld));
  const LockState state = c.make(dir);
  if (!state.skip.empty()) GTEST_SKIP() << state.skip;
  int seconds = 0;
  Script script = Game(kSeedA, dir.File("clear.json"), &seconds);
  // A frame never stands still for the lock: the clear screen goes on while the entry waits,
  // the result shown where it would stand, and the box comes once the wait is given up, some
  // 3 s of frames later. A game that waited inside the frame would open it before these frames.
  if (c.waits) {
    script.Add("frames 5");
    script.Add("dump " + dir.File("waiting.json"));
    script.Add("frames 200");
  }
  if (c.boxLead[0] != '\0') script.Add("answer ok");
  const RunResult result = dir.Finish(dir.Start(script, "", state.wrapper, state.environment));
  if (state.helper > 0) {
    kill(state.helper, SIGKILL);
    waitpid(state.helper, nullptr, 0);
  }
  ASSERT_EQ(result.exitCode, 0) << result.err;
  if (c.waits) {
    ExpectFields(
        ParseFlatJson(Slurp(dir.File("waiting.json"))),
        {{"scene", "2"}, {"latestRankIndex", "0"}, {"ranking.0.seconds", std::to_string(seconds)}},
        "five frames into the wait");
  }
  const std::string after = dir.ReadBytes("rank.dat");
  if (c.saved) {
    EXPECT_EQ(after.substr(24), RankFileBytes(kOld).substr(0, 96)) << "the old places moved down";
    EXPECT_EQ(static_cast<unsigned char>(after[20]), seconds);
  } else {
    EXPECT_EQ(after, RankFileBytes(kOld));
  }
  const std::vector<BoxShown> boxes = BoxesShown(result);
  if (c.boxLead[0] == '\0') {
    EXPECT_TRUE(boxes.empty()) << result.out;
  } else {
    ASSERT_EQ(boxes.size(), 1u) << result.out;
    EXPECT_EQ(boxes[0].text,
              std::string(c.boxLead) + "\\nrank.dat.lock\\n" + std::string(c.boxReason));
  }
  EXPECT_EQ(result.err, c.line[0] == '\0' ? "" : std::string("kobanza: ") + c.line + "\n");
  EXPECT_EQ(Temporaries(dir.Path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Ranking, HostileLockTest, ::testing::ValuesIn(kLockCases),
                         support::CaseName());

// Temporaries that killed saves left are removed by the next save once they are a few minutes
// old; younger ones may still be some game's, and names of other patterns are not ours.
TEST(RankSafetyTest, StaleTemporariesAreRemovedAtTheNextSave) {
  RunDir dir;
  dir.WriteFixtureSheets();
  dir.WriteBytes("rank.dat", RankFileBytes(kOld));
  const std::vector<std::string> stale = {"rank.dat.0000abcd-00001234.tmp", "rank.dat.1-2.tmp"};
  const std::vector<std::string> kept = {"rank.dat.0000abcd-00005678.tmp", "rank.dat.old.tmp",
                                         "rank.dat.lock.tmp", "rank.dat.1-2.tmp.bak"};
  const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const std::string& name : stale) dir.WriteBytes(name, "half");
  for (const std::string& name : kept) dir.WriteBytes(name, "half");
  for (const std::string& name : stale) fs::last_write_time(dir.File(name), hourAgo);
  for (std::size_t i = 1; i < kept.size(); ++i) fs::last_write_time(dir.File(kept[i]), hourAgo);
  fs::create_directory(dir.File("rank.dat.aa-bb.tmp"));
  fs::last_write_time(dir.File("rank.dat.aa-bb.tmp"), hourAgo);
  RunResult result = dir.Run(Game(kSeedA, dir.File("clear.json")));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  for (const std::string& name : stale) EXPECT_FALSE(dir.Exists(name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(dir.Exists(name)) << name;
  EXPECT_TRUE(fs::is_directory(dir.File("rank.dat.aa-bb.tmp")));
  EXPECT_NE(dir.ReadBytes("rank.dat"), RankFileBytes(kOld)) << "the result is saved";
}

// A disk with no room left: a small tmpfs over the run directory, where mounting is allowed.
TEST(RankSafetyTest, FullDiskKeepsTheOldTable) {
  RunDir dir;
  if (mount("kobanza", dir.Path().c_str(), "tmpfs", 0, "size=8m") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
  }
  // The mount hides the solver's tables, which the game would tell of in a box of its own.
  fs::create_symlink(KOBANZA_PATTERNS_FILE, dir.File("patterns.dat"));
  dir.WriteFixtureSheets();
  dir.WriteBytes("rank.dat", RankFileBytes(kOld));
  {
    std::ofstream filler(dir.File("filler"), std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) {
    }
  }
  const std::string dumpPath = fs::path(dir.Path()).parent_path() / "clear.json";
  Script script = Game(kSeedA, dumpPath);
  script.Add("answer ok");
  RunResult result = dir.Run(script);
  const std::string after = dir.ReadBytes("rank.dat");
  const std::vector<std::string> left = Temporaries(dir.Path());
  umount(dir.Path().c_str());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(after, RankFileBytes(kOld));
  EXPECT_NE(result.err.find("rank.dat is not saved (the disk is full)"), std::string::npos)
      << result.err;
  EXPECT_EQ(left, std::vector<std::string>{});
  EXPECT_EQ(ParseFlatJson(Slurp(dumpPath))["latestRankIndex"], "0");
  EXPECT_NE(result.out.find(RankBox(kNotSaved, "ディスクの空き容量が足りません。")),
            std::string::npos)
      << result.out;
}

// A table with the date stamps of new results blanked: the driver stamps them with the real
// local time, which differs between runs.
std::string Undated(std::string table) {
  for (std::size_t at = 0; at + 24 <= table.size(); at += 24) {
    if (table.compare(at, 5, "2020/") != 0) table.replace(at, 19, 19, '*');
  }
  return table;
}

// The template of the cases below: dated 2020, so Undated keeps its texts.
const std::vector<Place> kTemplate = {{"2020/02/01 10:00:00", 310},
                                      {"2020/02/02 10:00:00", 320},
                                      {"2020/02/03 10:00:00", 330},
                                      {"2020/02/04 10:00:00", 340},
                                      {"2020/02/05 10:00:00", 350}};
constexpr char kRemade[] =
    "ランキングのファイルがなかったか壊れていたため、初期の記録から作り直しました。";

// A ranking no time could enter, each state as the player met it. kResult in a case's places
// stands for the game's own record.
const Place kResult = {"result", 0};

struct RemadeCase {
  const char* name;
  bool installed;
  std::size_t rankSize;      // bytes of kOld in rank.dat; kNoFile for none, kZeros for 1 GiB of 0
  std::size_t templateSize;  // bytes of kTemplate in rankS.dat
  std::vector<Place> after;  // rank.dat after the game
  const char* boxReason;     // the remade box's last line; empty for no box
  const char* line;          // part of the one stderr line; empty for none
};

constexpr std::size_t kNoFile = ~std::size_t{0};
constexpr std::size_t kZeros = kNoFile - 1;

const RemadeCase kRemadedCases[] = {
    {"MissingInThePortableFolderIsMadeFromTheTemplate",
     false,
     kNoFile,
     120,
     {kResult, kTemplate[0], kTemplate[1], kTemplate[2], kTemplate[3]},
     kMissing,
     "rank.dat was missing; it is made again from rankS.dat"},
    {"EmptyInTheInstalledFolderIsMadeFromTheTemplate",
     true,
     0,
     120,
     {kResult, kTemplate[0], kTemplate[1], kTemplate[2], kTemplate[3]},
     "ファイルが空です。",
     "rank.dat was empty; it is made again from rankS.dat"},
    {"AGibibyteOfZerosIsFiveEmptyPlaces", false, kZeros, 120, {kResult}, "", ""},
    {"FiftyBytesKeepTheirTwoPlaces",
     false,
     50,
     120,
     {kResult, kOld[0], kOld[1], kTemplate[2], kTemplate[3]},
     "ファイルが短すぎます。",
     "rank.dat was too short; it is made again from rankS.dat"},
    {"AShortTemplateSeedsAWholeRanking",
     true,
     kNoFile,
     50,
     {kResult, kTemplate[0], kTemplate[1]},
     "",
     ""},
};

class RemadeRankTest : public ::testing::TestWithParam<RemadeCase> {};

TEST_P(RemadeRankTest, ARealTimeEntersAndNothingHeldIsLost) {
  const RemadeCase& c = GetParam();
  RunDir dir;
  dir.WriteFixtureSheets();
  const std::string player = fs::path(dir.Path()).parent_path() / "player";
  if (c.installed) {
    dir.UseInstalledFileRule(player);
    fs::create_directory(player);
  }
  const std::string ranking = c.installed ? player + "/rank.dat" : dir.File("rank.dat");
  dir.WriteBytes("rankS.dat", RankFileBytes(kTemplate).substr(0, c.templateSize));
  if (c.rankSize == kZeros) {
    std::ofstream(ranking, std::ios::binary).close();
    fs::resize_file(ranking, std::uintmax_t{1} << 30);
  } else if (c.rankSize != kNoFile) {
    std::ofstream(ranking, std::ios::binary) << RankFileBytes(kOld).substr(0, c.rankSize);
  }
  int seconds = 0;
  Script script = Game(kSeedA, dir.File("clear.json"), &seconds);
  if (c.boxReason[0] != '\0') script.Add("answer ok");
  const RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;

  std::vector<Place> expected = c.after;
  for (Place& place : expected) {
    if (place.dateText == kResult.dateText) place.seconds = static_cast<std::uint32_t>(seconds);
  }
  EXPECT_EQ(Undated(Slurp(ranking)), Undated(RankFileBytes(expected)));
  EXPECT_EQ(ParseFlatJson(Slurp(dir.File("clear.json")))["latestRankIndex"], "0");
  const std::vector<BoxShown> boxes = BoxesShown(result);
  if (c.boxReason[0] == '\0') {
    EXPECT_TRUE(boxes.empty()) << result.out;
  } else {
    ASSERT_EQ(boxes.size(), 1u) << result.out;
    EXPECT_EQ(boxes[0].caption, "ランキング");
    EXPECT_EQ(boxes[0].text.rfind(std::string(kRemade) + "\\n", 0), 0u) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("rank.dat\\n" + std::string(c.boxReason)), std::string::npos)
        << boxes[0].text;
  }
  if (c.line[0] == '\0') {
    EXPECT_EQ(result.err, "");
  } else {
    EXPECT_EQ(result.err, std::string("kobanza: ") + c.line + "\n");
  }
  if (c.installed) {
    EXPECT_EQ(dir.ReadBytes("rankS.dat"), RankFileBytes(kTemplate).substr(0, c.templateSize));
  }
}

INSTANTIATE_TEST_SUITE_P(Ranking, RemadeRankTest, ::testing::ValuesIn(kRemadedCases),
                         support::CaseName());

// The tables a run can leave, undated, found by running it whole once from the old table.
std::string TableAfter(const std::vector<unsigned>& seeds) {
  RunDir dir;
  dir.WriteFixtureSheets();
  dir.WriteBytes("rank.dat", RankFileBytes(kOld));
  for (unsigned seed : seeds) {
    RunResult result = dir.Run(Game(seed, dir.File("done.json")));
    EXPECT_EQ(result.exitCode, 0) << result.err;
  }
  return Undated(dir.ReadBytes("rank.dat"));
}

double RunSeconds(RunDir& dir, const Script& script) {
  const auto start = std::chrono::steady_clock::now();
  RunResult result = dir.Run(script);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void KillAfter(pid_t pid, double seconds) {
  usleep(static_cast<useconds_t>(seconds * 1e6));
  kill(pid, SIGKILL);
}

// kill -9 at random moments, most of them near the end, where the entry writes.
constexpr int kKills = 250;
TEST(RankSafetyTest, KillDuringTheEntryLeavesTheOldOrTheNewTable) {
  const std::string old = RankFileBytes(kOld);
  const std::set<std::string> allowed = {old, TableAfter({kSeedA})};
  ASSERT_EQ(allowed.size(), 2u);
  RunDir dir;
  dir.WriteFixtureSheets();
  dir.WriteBytes("rank.dat", old);
  const Script script = Game(kSeedA, dir.File("done.json"));
  // The fastest of three runs: one slowed by load would put every kill after the rename.
  double length = RunSeconds(dir, script);
  for (int i = 0; i < 2; ++i) length = std::min(length, RunSeconds(dir, script));
  std::mt19937 random(12);
  std::uniform_real_distribution<double> when(0.4 * length, 1.2 * length);
  int changed = 0;
  for (int i = 0; i < kKills; ++i) {
    dir.WriteBytes("rank.dat", old);
    const pid_t pid = dir.Start(script);
    KillAfter(pid, when(random));
    dir.Finish(pid);
    const std::string now = Undated(dir.ReadBytes("rank.dat"));
    ASSERT_TRUE(allowed.count(now)) << "kill " << i << " left " << testing::PrintToString(now);
    changed += now != old;
  }
  // Temporary files a kill left are skipped by the next games and removed by none.
  std::printf("%d of %d kills came after the rename\n", changed, kKills);
  EXPECT_GT(changed, 0) << "no kill came late enough to test the write";
  EXPECT_LT(changed, kKills) << "no kill came early enough to test the write";
}

// Two games finish in one folder at the same time, one of them killed at a random moment:
// rank.dat holds one table, the other, or both results, never a torn one.
TEST(RankSafetyTest, TwoGamesInOneFolderOneKilled) {
  const std::string old = RankFileBytes(kOld);
  const std::set<std::string> allowed = {old, TableAfter({kSeedA}), TableAfter({kSeedB}),
                                         TableAfter({kSeedA, kSeedB}),
                                         TableAfter({kSeedB, kSeedA})};
  RunDir dir;
  dir.WriteFixtureSheets();
  const Script first = GameInCompany(kSeedA, dir.File("a.json"));
  const Script second = GameInCompany(kSeedB, dir.File("b.json"));
  const double length = RunSeconds(dir, first);
  std::mt19937 random(34);
  std::uniform_real_distribution<double> when(0.6 * length, 1.2 * length);
  for (int i = 0; i < 60; ++i) {
    dir.WriteBytes("rank.dat", old);
    const pid_t a = dir.Start(first, "a");
    const pid_t b = dir.Start(second, "b");
    KillAfter(i % 2 ? a : b, when(random));
    const RunResult ra = dir.Finish(a, "a");
    const RunResult rb = dir.Finish(b, "b");
    const RunResult& survivor = i % 2 ? rb : ra;
    ASSERT_EQ(survivor.exitCode, 0) << survivor.err;
    const std::string now = Undated(dir.ReadBytes("rank.dat"));
    ASSERT_TRUE(allowed.count(now)) << "round " << i << " left " << now.size() << " bytes";
  }
}

// The seconds of the five places of a 120-byte table.
std::vector<int> StoredSeconds(const std::string& table) {
  std::vector<int> stored;
  for (int k = 0; k < 5; ++k) {
    std::uint32_t s = 0;
    std::memcpy(&s, table.data() + 24 * k + 20, 4);
    stored.push_back(static_cast<int>(s));
  }
  return stored;
}

// The five best of the old places and the given results.
std::vector<int> BestFive(std::vector<int> results) {
  for (const Place& place : kOld) results.push_back(static_cast<int>(place.seconds));
  std::sort(results.begin(), results.end());
  results.resize(5);
  return results;
}

const unsigned kFourSeeds[] = {kSeedA, kSeedB, kSeedA + 1, kSeedB + 1};

// Four games in one folder: their scripts, the seconds each ends with, and where the ranking is.
struct FourGames {
  RunDir dir;
  std::vector<Script> scripts;
  std::vector<int> seconds = std::vector<int>(4);
  std::string player;  // the installed player's folder; empty when portable
  explicit FourGames(bool installed) {
    dir.WriteFixtureSheets();
    for (int g = 0; g < 4; ++g) {
      scripts.push_back(
          GameInCompany(kFourSeeds[g], dir.File("g" + std::to_string(g) + ".json"), &seconds[g]));
    }
    if (installed) {
      player = fs::path(dir.Path()).parent_path() / "player";
      dir.UseInstalledFileRule(player);
    }
  }
  std::string Ranking() const {
    return player.empty() ? dir.File("rank.dat") : player + "/rank.dat";
  }
  // The old table in place, or, installed, no ranking yet and the old table as the template
  // every game seeds it from at once.
  void Reset() {
    if (player.empty()) {
      dir.WriteBytes("rank.dat", RankFileBytes(kOld));
      return;
    }
    fs::remove_all(player);
    fs::remove(dir.File("rank.dat"));
    dir.WriteBytes("rankS.dat", RankFileBytes(kOld));
  }
};

// Four games finish in one folder at the same moment, nobody killed: each saves under the
// folder's lock after reading the table again, so all four results land, sorted. Installed,
// the four also seed the ranking from the template at the same moment.
class FourGamesTest : public ::testing::TestWithParam<bool> {};

TEST_P(FourGamesTest, FinishingTogetherAllLand) {
  FourGames games(GetParam());
  const std::vector<int> expected = BestFive(games.seconds);
  for (int round = 0; round < 12; ++round) {
    games.Reset();
    // The names appended, not "g" + std::to_string(g): GCC 12's -Wrestrict misfires on that
    // at -O3.
    std::string names[4];
    for (int g = 0; g < 4; ++g) names[g].append("g").append(std::to_string(g));
    pid_t pids[4];
    for (int g = 0; g < 4; ++g) pids[g] = games.dir.Start(games.scripts[g], names[g]);
    for (int g = 0; g < 4; ++g) {
      const RunResult result = games.dir.Finish(pids[g], names[g]);
      ASSERT_EQ(result.exitCode, 0) << result.err;
      EXPECT_EQ(result.err, "") << "game " << g << " of round " << round;
    }
    const std::string table = Slurp(games.Ranking());
    ASSERT_EQ(table.size(), 120u) << "round " << round;
    ASSERT_EQ(StoredSeconds(table), expected) << "round " << round;
    EXPECT_EQ(Temporaries(fs::path(games.Ranking()).parent_path()), std::vector<std::string>{});
    if (GetParam()) {
      EXPECT_EQ(games.dir.ReadBytes("rankS.dat"), RankFileBytes(kOld)) << "the template is kept";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FileRules, FourGamesTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Installed" : "Portable"; });

// Four games finish together, one of them killed at a random moment, under both file rules: the
// three others all land, the killed one may or may not, and the table is never torn.
TEST(RankSafetyTest, KillOneOfFourGamesInOneFolder) {
  for (bool installed : {false, true}) {
    SCOPED_TRACE(installed ? "installed" : "portable");
    FourGames games(installed);
    games.Reset();
    const double length = RunSeconds(games.dir, games.scripts[0]);
    std::mt19937 random(56);
    std::uniform_real_distribution<double> when(0.6 * length, 1.2 * length);
    for (int round = 0; round < 30; ++round) {
      games.Reset();
      pid_t pids[4];
      for (int g = 0; g < 4; ++g) {
        pids[g] = games.dir.Start(games.scripts[g], "g" + std::to_string(g));
      }
      const int killed = round % 4;
      KillAfter(pids[killed], when(random));
      std::vector<int> survivors;
      for (int g = 0; g < 4; ++g) {
        const RunResult result = games.dir.Finish(pids[g], "g" + std::to_string(g));
        if (g == killed) continue;
        ASSERT_EQ(result.exitCode, 0) << result.err;
        survivors.push_back(games.seconds[g]);
      }
      const std::string table = Slurp(games.Ranking());
      ASSERT_EQ(table.size(), 120u) << "round " << round;
      const std::vector<int> stored = StoredSeconds(table);
      std::vector<int> all = survivors;
      all.push_back(games.seconds[killed]);
      ASSERT_TRUE(stored == BestFive(survivors) || stored == BestFive(all))
          << "round " << round << ": a survivor's time is lost";
    }
  }
}

// kill -9 while the installed game seeds the player's ranking from the template and enters
// its result: the ranking is missing (the next start seeds it), the template, or the template
// with the result, never empty or torn.
TEST(RankSafetyTest, KillDuringTheInstalledSeedAndEntry) {
  FourGames games(true);
  const Script& script = games.scripts[0];
  games.Reset();
  double length = RunSeconds(games.dir, script);
  const std::string whole = Undated(Slurp(games.Ranking()));
  ASSERT_EQ(StoredSeconds(whole), BestFive({games.seconds[0]}));
  const std::set<std::string> allowed = {"", RankFileBytes(kOld), whole};
  games.Reset();
  length = std::min(length, RunSeconds(games.dir, script));
  std::mt19937 random(78);
  std::uniform_real_distribution<double> when(0.0, 1.2 * length);
  int missing = 0, seeded = 0, entered = 0;
  for (int i = 0; i < 150; ++i) {
    games.Reset();
    const pid_t pid = games.dir.Start(script);
    KillAfter(pid, when(random));
    games.dir.Finish(pid);
    const std::string now = fs::exists(games.Ranking()) ? Undated(Slurp(games.Ranking())) : "";
    ASSERT_TRUE(allowed.count(now)) << "kill " << i << " left " << now.size() << " bytes";
    missing += now.empty();
    seeded += now == RankFileBytes(kOld);
    entered += now == whole;
  }
  std::printf("%d kills before the seed, %d after it, %d after the entry\n", missing, seeded,
              entered);
  EXPECT_GT(seeded + entered, 0) << "no kill came after the seed";
}

// A reset asked for while another program holds the lock waits over the title's frames too,
// and once the wait is given up is refused, naming the lock; nothing is written.
TEST(RankSafetyTest, AResetWaitsForTheLockWithoutStoppingTheTitle) {
  RunDir dir;
  dir.WriteFixtureSheets();
  dir.WriteBytes("rank.dat", RankFileBytes(kOld));
  dir.WriteBytes("rankS.dat", RankFileBytes(kTemplate));
  const LockState state = LockIsHeld(dir);
  if (!state.skip.empty()) GTEST_SKIP() << state.skip;
  Script script;
  script.Add("answer yes");
  script.Add("down d");
  script.Add("frames 5");
  script.Add("up d");
  const int waiting = script.Add("dump " + dir.File("waiting.json"));
  script.Add("frames 200");
  script.Add("answer ok");
  const RunResult result = dir.Run(script);
  kill(state.helper, SIGKILL);
  waitpid(state.helper, nullptr, 0);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ExpectFields(ParseFlatJson(Slurp(dir.File("waiting.json"))),
               {{"scene", "0"}, {"frameCount", "5"}}, script.Where(waiting));
  EXPECT_EQ(dir.ReadBytes("rank.dat"), RankFileBytes(kOld));
  const std::vector<BoxShown> boxes = BoxesShown(result);
  ASSERT_EQ(boxes.size(), 2u) << result.out;
  EXPECT_EQ(boxes[1].text,
            "ランキングを初期化できませんでした。\\nrank.dat.lock\\n" + std::string(kHeld));
  EXPECT_EQ(result.err,
            "kobanza: rank.dat.lock is held (another program holds it); the ranking is not "
            "changed\n");
}

// Two players share a portable folder, each game run by its own user, finishing at once: the
// lock file the first one makes locks the other out of nothing, and both times land.
TEST(RankSafetyTest, TwoPlayersSharingAFolderBothKeepTheirTimes) {
  RunDir dir;
  dir.WriteFixtureSheets();
  dir.WriteBytes("rank.dat", RankFileBytes(kOld));
  const LockState nobody = AsNobody(dir);
  if (!nobody.skip.empty()) GTEST_SKIP() << nobody.skip;
  std::vector<int> seconds(2);
  const Script first = GameInCompany(kSeedA, dir.File("a.json"), &seconds[0]);
  const Script second = GameInCompany(kSeedB, dir.File("b.json"), &seconds[1]);
  for (int round = 0; round < 4; ++round) {
    dir.WriteBytes("rank.dat", RankFileBytes(kOld));
    chmod(dir.File("rank.dat").c_str(), 0666);
    fs::remove(dir.File("rank.dat.lock"));
    const pid_t a = dir.Start(first, "a");
    const pid_t b = dir.Start(second, "b", nobody.wrapper, nobody.environment);
    const RunResult ra = dir.Finish(a, "a");
    const RunResult rb = dir.Finish(b, "b");
    ASSERT_EQ(ra.exitCode, 0) << ra.err;
    ASSERT_EQ(rb.exitCode, 0) << rb.err;
    EXPECT_EQ(ra.err + rb.err, "") << "round " << round;
    EXPECT_EQ(StoredSeconds(dir.ReadBytes("rank.dat")), BestFive(seconds)) << "round " << round;
  }
}

}  // namespace
}  // namespace replay_test
