// Where the game's files live: the names the game passes mapped in the installed rule, the
// player's ranking started from the template at start-up and never replaced, installed data
// never written, and the choice of rule from the executable's folder alone.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/posix/paths.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/case_name.h"

namespace {

using support::PrintTo;

using namespace plat;
using fixture::TempCurrentDir;
namespace fs = std::filesystem;

// Sets a scratch folder tree up, puts a file rule in force over it, and then makes the game's own
// file calls, judging most results through std::filesystem instead of the layer under test.
// InstalledHome supplies the tree and a hand-written rule for the suites built on it, while Choice
// has the rule worked out from a made-up executable folder. The rule and the player's file name
// stay in force between calls, so both fixtures put them back in TearDown. PreparePlayerFile has
// to run before the ranking can be opened, because opening a file does not make the player's
// folder.
const std::vector<std::uint8_t> kTemplate(120, 7);

// A current folder with an installed data folder and a player folder not made yet.
class InstalledHome : public ::testing::Test {
 protected:
  // dir_ is a member and so is constructed before SetUp runs; the relative names written here land
  // in its folder.
  void SetUp() override {
    root_ = fs::current_path().string();
    TempCurrentDir::Write("data/rankS.dat", kTemplate);
    TempCurrentDir::Write("data/bitmap/tip.bmp", {1, 2, 3});
    home::FileRule rule;
    rule.installed = true;
    rule.dataDir = root_ + "/data";
    // Neither xdg nor kobanza is made here, so a test can tell whether a call created them.
    rule.playerDir = root_ + "/xdg/kobanza";
    home::UseFileRule(rule);
    // This name decides which files go to playerDir; under the installed rule the other relative
    // names go to dataDir.
    home::SetPlayerFile("rank.dat");
  }
  void TearDown() override {
    // Both settings would otherwise carry over into the next test of the same process and point at
    // this test's folder.
    home::UseFileRule(home::FileRule{});
    home::SetPlayerFile("");
  }

  // Expected paths are joined by hand, with forward slashes, so they do not depend on the mapping
  // they are compared with.
  std::string Data(const std::string& name) const { return root_ + "/data/" + name; }
  std::string Player(const std::string& name) const { return root_ + "/xdg/kobanza/" + name; }

  TempCurrentDir dir_;
  std::string root_;
};

// path is relative to the folder that where selects; for "as is" it is the whole expected path.
struct MappingCase {
  const char* name;
  const char* gameName;
  const char* where;  // "data", "player" or "as is"
  const char* path;
};

// InstalledHome already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class Mapping : public InstalledHome, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(Mapping, NameLandsInItsFolder) {
  const MappingCase& c = GetParam();
  char path[posix::kMaxPath];
  bool readOnly = false;
  // An assertion, because path is uninitialized until the call succeeds.
  ASSERT_TRUE(posix::LocateFile(c.gameName, path, &readOnly));
  const std::string where = c.where;
  const std::string expected = where == "data"     ? Data(c.path)
                               : where == "player" ? Player(c.path)
                                                   : c.path;
  EXPECT_EQ(path, expected);
  // Only installed data is read-only. The absolute case is writable even though it lies outside
  // both folders.
  EXPECT_EQ(readOnly, where == "data");
}

// The ranking's temporaries are its full name followed by a dot and more. "rank.data" shares the
// first eight characters with "rank.dat" but has no dot after them, so a bare prefix check would
// wrongly send it to the player's folder.
const MappingCase kMappings[] = {
    {"Sheet", "bitmap\\tip.bmp", "data", "bitmap/tip.bmp"},
    {"Template", "rankS.dat", "data", "rankS.dat"},
    {"Ranking", "rank.dat", "player", "rank.dat"},
    {"RankingTemporary", "rank.dat.tmp", "player", "rank.dat.tmp"},
    {"RankingUniqueTemporary", "rank.dat.k3Xz9q", "player", "rank.dat.k3Xz9q"},
    // Only the player's file and its own temporaries are the player's: every other name is
    // installed data, so nothing can be made in the current folder.
    {"LookAlikeIsData", "rank.data", "data", "rank.data"},
    {"OtherNameIsData", "notes\\a.txt", "data", "notes/a.txt"},
    {"AbsoluteStaysAsIs", "/tmp/x/rank.dat", "as is", "/tmp/x/rank.dat"},
};
INSTANTIATE_TEST_SUITE_P(Installed, Mapping, ::testing::ValuesIn(kMappings), support::CaseName());

TEST_F(InstalledHome, LocatingCreatesNothing) {
  char path[posix::kMaxPath];
  bool readOnly = false;
  ASSERT_TRUE(posix::LocateFile("rank.dat", path, &readOnly));
  // Looks at the outer folder, so making either level of xdg/kobanza would be caught.
  EXPECT_FALSE(fs::exists(root_ + "/xdg"));
}

// A player folder gone since start-up is a missing path, as Windows reports it, not a file.
TEST_F(InstalledHome, APlayerFolderThatIsGoneIsAMissingPath) {
  // OPEN_ALWAYS may create a file but not the folder around it, so this fails while xdg/kobanza is
  // absent.
  EXPECT_EQ(CreateFileA("rank.dat", GENERIC_READ, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                        nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  ASSERT_TRUE(PreparePlayerFile("rank.dat", "rankS.dat"));
  // Removes the file and keeps the folder, which turns the expected error from a missing path into
  // a missing file. The open below uses OPEN_EXISTING because OPEN_ALWAYS would create the file.
  fs::remove(Player("rank.dat"));
  EXPECT_EQ(CreateFileA("rank.dat", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                        nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(InstalledHome, StartUpMakesThePlayerFolderFromTheTemplate) {
  ASSERT_TRUE(PreparePlayerFile("rank.dat", "rankS.dat"));
  EXPECT_EQ(TempCurrentDir::Read(Player("rank.dat")), kTemplate);
  // The outer folder is checked because the preparation had to make it too; its mode must be 0700,
  // with nothing for group or others.
  EXPECT_EQ(fs::status(root_ + "/xdg").permissions() & fs::perms::all, fs::perms::owner_all);
  // Nothing but the ranking is left behind in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ + "/xdg/kobanza"), {}), 1);
}

TEST_F(InstalledHome, APlayersRankingIsNeverReplacedByTheTemplate) {
  // Two bytes, unlike the template's 120, so a replaced file would show. An existing ranking
  // counts as success whatever its size.
  TempCurrentDir::Write(Player("rank.dat"), {9, 9});
  ASSERT_TRUE(PreparePlayerFile("rank.dat", "rankS.dat"));
  EXPECT_EQ(TempCurrentDir::Read(Player("rank.dat")), (std::vector<std::uint8_t>{9, 9}));
}

TEST_F(InstalledHome, WithoutATemplateThePreparationFailsAndSeedsNothing) {
  fs::remove(Data("rankS.dat"));
  EXPECT_FALSE(PreparePlayerFile("rank.dat", "rankS.dat"));
  EXPECT_FALSE(fs::exists(Player("rank.dat")));
  // The failed preparation must not have created an empty template while trying to open it.
  EXPECT_FALSE(fs::exists(Data("rankS.dat")));
}

TEST_F(InstalledHome, WithoutAPlayerFolderThePlayersFileHasNoPlace) {
  home::FileRule rule = home::CurrentFileRule();
  // The rule stays an installed one and only loses its player folder.
  rule.playerDir.clear();
  home::UseFileRule(rule);
  EXPECT_FALSE(PreparePlayerFile("rank.dat", "rankS.dat"));
  EXPECT_EQ(CreateFileA("rank.dat", GENERIC_READ, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                        nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // There must be no fallback to the current folder when the player's file has no place.
  EXPECT_FALSE(fs::exists(root_ + "/rank.dat"));
}

// Hostile installed file rules: the preparation fails with the true reason, leaves no rank.dat
// (so the next start tries again instead of finding an empty one) and makes no folder for a
// path that cannot be used. Each case spoils the rule and may change the player's folder.
struct PreparationCase {
  const char* name;
  // Runs before the rule is put in force, so it may change the disk, the rule or both.
  void (*spoil)(const std::string& root, home::FileRule& rule);
  DWORD error;
  bool folderMade;  // whether the player's folder may exist afterwards
};

void NoTemplate(const std::string& root, home::FileRule&) { fs::remove(root + "/data/rankS.dat"); }
// 4097 bytes is one more than the 4096 that the case's name gives as the limit.
void LargeTemplate(const std::string& root, home::FileRule&) {
  TempCurrentDir::Write(root + "/data/rankS.dat", std::vector<std::uint8_t>(4097, 7));
}
void EmptyTemplate(const std::string& root, home::FileRule&) {
  TempCurrentDir::Write(root + "/data/rankS.dat", {});
}
// mkfifo fails on an existing name, so the template goes first. A plain blocking open of a FIFO
// for reading waits for a writer, so a preparation that opened it that way would hang here instead
// of failing.
void FifoTemplate(const std::string& root, home::FileRule&) {
  fs::remove(root + "/data/rankS.dat");
  mkfifo((root + "/data/rankS.dat").c_str(), 0644);
}
// A regular file stands where the parent of kobanza should be, so the folder cannot be made below
// it.
void FileForFolder(const std::string& root, home::FileRule&) {
  TempCurrentDir::Write(root + "/xdg", {1});
}
// The link points to itself, so resolving any path through xdg never ends.
void LinkLoop(const std::string& root, home::FileRule&) {
  fs::create_symlink("xdg", root + "/xdg");
}
// Adds 21 parts of 201 characters, slash included: 4221 on top of root, past 4096. Each name is
// only 200 long, so the total length is what fails and not a single name.
void LongPath(const std::string& root, home::FileRule& rule) {
  rule.playerDir = root;
  for (int i = 0; i < 21; ++i) rule.playerDir += "/" + std::string(200, 'a');
}
// The reverse of LongPath: one name of 256 characters, one over the 255 limit, in a path that is
// short as a whole.
void LongName(const std::string& root, home::FileRule& rule) {
  rule.playerDir = root + "/xdg/" + std::string(256, 'b');
}

// The first four cases spoil the template, so the folder is already there when they fail; the last
// four spoil the folder's own path, so nothing may be made.
const PreparationCase kPreparations[] = {
    {"MissingTemplate", NoTemplate, ERROR_FILE_NOT_FOUND, true},
    {"TemplateOverFourKibibytes", LargeTemplate, ERROR_FILE_TOO_LARGE, true},
    {"EmptyTemplate", EmptyTemplate, ERROR_HANDLE_EOF, true},
    {"TemplateIsAFifo", FifoTemplate, ERROR_BAD_FILE_TYPE, true},
    {"FileWhereTheFolderShouldBe", FileForFolder, ERROR_DIRECTORY, false},
    {"LinkLoop", LinkLoop, ERROR_CANT_RESOLVE_FILENAME, false},
    {"PathOver4096Bytes", LongPath, ERROR_FILENAME_EXCED_RANGE, false},
    {"NameOver255Bytes", LongName, ERROR_FILENAME_EXCED_RANGE, false},
};

class HostilePreparation : public InstalledHome,
                           public ::testing::WithParamInterface<PreparationCase> {};

TEST_P(HostilePreparation, FailsWithItsReasonAndLeavesNoRanking) {
  const PreparationCase& c = GetParam();
  home::FileRule rule = home::CurrentFileRule();
  c.spoil(root_, rule);
  home::UseFileRule(rule);
  EXPECT_FALSE(PreparePlayerFile("rank.dat", "rankS.dat"));
  EXPECT_EQ(GetLastError(), c.error);
  // With a link loop or an overlong name the throwing overloads would end the test with an
  // exception; with an error code they just answer false. symlink_status does not follow rank.dat
  // itself, so even a dangling link left there would count.
  std::error_code ignored;
  EXPECT_FALSE(fs::exists(fs::symlink_status(rule.playerDir + "/rank.dat", ignored)));
  if (!c.folderMade) {
    EXPECT_FALSE(fs::is_directory(rule.playerDir, ignored)) << "a folder was made";
    // Matters for LongPath: its first folder would fit on disk, so a preparation that made folders
    // one by one before noticing the total length would leave this one behind.
    EXPECT_FALSE(fs::exists(root_ + "/" + std::string(200, 'a'), ignored)) << "folders were made";
  } else {
    // directory_iterator throws on a missing folder, so these cases need the folder to exist as
    // well as to be empty.
    EXPECT_EQ(std::distance(fs::directory_iterator(rule.playerDir), {}), 0)
        << "the failed seed left something";
  }
}

INSTANTIATE_TEST_SUITE_P(Installed, HostilePreparation, ::testing::ValuesIn(kPreparations),
                         support::CaseName());

// What a start killed while seeding left: removed once a few minutes old, by the next start.
TEST_F(InstalledHome, StaleSeedsAreRemovedAtTheNextStart) {
  // Both seeds are new when written; only the first is then set back by an hour, past the age at
  // which a seed counts as abandoned. The second could belong to another start still filling it.
  TempCurrentDir::Write(Player("rank.dat.seed-AbC123"), {1});
  TempCurrentDir::Write(Player("rank.dat.seed-XyZ789"), {2});
  fs::last_write_time(Player("rank.dat.seed-AbC123"),
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  ASSERT_TRUE(PreparePlayerFile("rank.dat", "rankS.dat"));
  EXPECT_FALSE(fs::exists(Player("rank.dat.seed-AbC123")));
  EXPECT_TRUE(fs::exists(Player("rank.dat.seed-XyZ789"))) << "a seed under way was removed";
  EXPECT_EQ(TempCurrentDir::Read(Player("rank.dat")), kTemplate);
}

// A full disk: the seed fails, and no empty rank.dat is left for the next start to find.
TEST_F(InstalledHome, SeedOnAFullDiskLeavesNoRanking) {
  // xdg must exist to serve as the mount point. The kobanza made here is hidden by the mount, so
  // it is made again inside the tmpfs.
  fs::create_directories(root_ + "/xdg/kobanza");
  if (mount("kobanza", (root_ + "/xdg").c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here";
  }
  // Made before the disk is filled, so that the failure comes from writing the seed and not from
  // making its folder.
  fs::create_directory(root_ + "/xdg/kobanza");
  {
    // The inner scope closes the filler before the preparation runs; the loop ends at the first
    // write the 64 KiB disk refuses.
    std::ofstream filler(root_ + "/xdg/filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) {
    }
  }
  // Results go into locals and are checked only after umount: the files vanish with the mount, and
  // an early return would leave it in place when the scratch folder is cleaned up.
  const BOOL prepared = PreparePlayerFile("rank.dat", "rankS.dat");
  const DWORD error = GetLastError();
  const bool left = fs::exists(Player("rank.dat"));
  const auto entries = std::distance(fs::directory_iterator(root_ + "/xdg/kobanza"), {});
  umount((root_ + "/xdg").c_str());
  EXPECT_FALSE(prepared);
  EXPECT_EQ(error, ERROR_DISK_FULL);
  EXPECT_FALSE(left);
  EXPECT_EQ(entries, 0) << "the seed's temporary file stayed";
}

TEST_F(InstalledHome, InstalledDataIsNeitherWrittenNorCreated) {
  // The data folder is an ordinary writable one made by the test, so the refusal has to come from
  // the rule and not from file permissions.
  EXPECT_EQ(CreateFileA("rankS.dat", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr),
            INVALID_HANDLE_VALUE);
  // A read-only open with OPEN_ALWAYS can still create a file, so asking for read access alone is
  // not enough to be let through.
  EXPECT_EQ(CreateFileA("bitmap\\new.bmp", GENERIC_READ, 0, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_FALSE(fs::exists(Data("bitmap/new.bmp")));
  // The source exists and could be moved; only the target in the data folder makes the rename
  // fail.
  TempCurrentDir::Write(Player("rank.dat.tmp"), {5});
  EXPECT_FALSE(MoveFileExA("rank.dat.tmp", "rankS.dat", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(TempCurrentDir::Read(Data("rankS.dat")), kTemplate);

  // Reading the installed template works as before.
  HANDLE file = CreateFileA("rankS.dat", GENERIC_READ, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // Larger than the template, so the read must stop at the file's 120 bytes and report that count.
  std::vector<std::uint8_t> bytes(200);
  DWORD done = 0;
  EXPECT_TRUE(ReadFile(file, bytes.data(), 200, &done, nullptr));
  EXPECT_EQ(done, 120u);
  CloseHandle(file);
}

// The ranking's own way of saving: a temporary file renamed over rank.dat, both in the player's
// folder.
TEST_F(InstalledHome, ARankingSavedThroughItsTemporaryFileLandsInThePlayersFolder) {
  // Makes the player's folder, without which the temporary file could not be created.
  ASSERT_TRUE(PreparePlayerFile("rank.dat", "rankS.dat"));
  HANDLE file = CreateFileA("rank.dat.tmp", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const std::uint8_t record[3] = {4, 5, 6};
  DWORD done = 0;
  EXPECT_TRUE(WriteFile(file, record, 3, &done, nullptr));
  CloseHandle(file);
  EXPECT_TRUE(
      MoveFileExA("rank.dat.tmp", "rank.dat", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  // Three bytes where the seeded ranking had 120: the old file was replaced whole, not written
  // over.
  EXPECT_EQ(TempCurrentDir::Read(Player("rank.dat")), (std::vector<std::uint8_t>{4, 5, 6}));
  EXPECT_FALSE(fs::exists(root_ + "/rank.dat"));
  EXPECT_EQ(TempCurrentDir::Read(Data("rankS.dat")), kTemplate);
}

// The choice at start: from the executable's folder and the environment, never from the
// current folder.
struct ChoiceCase {
  const char* name;
  bool marker;                  // the portable marker beside the executable
  bool bitmapInCurrent;         // the current folder looks like a game's
  const char* xdgDataHome;      // nullptr: unset
  const char* playerUnderRoot;  // the player folder below the test's folder; "" when portable
};

// Not built on InstalledHome, because here the rule is the result under test.
class Choice : public ::testing::TestWithParam<ChoiceCase> {
 protected:
  void TearDown() override {
    home::UseFileRule(home::FileRule{});
    home::SetPlayerFile("");
    if (home_) setenv("HOME", home_->c_str(), 1);
    // A variable that was unset is removed again, not left with the test's value.
    if (xdg_)
      setenv("XDG_DATA_HOME", xdg_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  // Initialized at construction, before the test body changes the environment, and copied into
  // strings because a later setenv may invalidate what getenv returned.
  std::optional<std::string> home_ =
      getenv("HOME") ? std::optional<std::string>(getenv("HOME")) : std::nullopt;
  std::optional<std::string> xdg_ =
      getenv("XDG_DATA_HOME") ? std::optional<std::string>(getenv("XDG_DATA_HOME")) : std::nullopt;
};

TEST_P(Choice, FollowsTheExecutablesFolderAndTheEnvironment) {
  const ChoiceCase& c = GetParam();
  TempCurrentDir dir;
  const std::string root = fs::current_path().string();
  const std::string exe = root + "/prefix/bin";
  // The template exists only in the shared folder. The portable cases have none beside the
  // executable, and their preparation must succeed all the same.
  TempCurrentDir::Write(root + "/prefix/share/kobanza/rankS.dat", kTemplate);
  fs::create_directories(exe);
  if (c.marker) TempCurrentDir::Write(exe + "/" + home::kPortableMarker, {'x'});
  fs::create_directories(root + "/cwd");
  if (c.bitmapInCurrent) TempCurrentDir::Write(root + "/cwd/bitmap/tip.bmp", {1});
  // Keeps the current folder apart from the executable's, so a rule that looked at the wrong one
  // would give a different path.
  fs::current_path(root + "/cwd");
  setenv("HOME", (root + "/home").c_str(), 1);
  if (c.xdgDataHome == nullptr) {
    unsetenv("XDG_DATA_HOME");
  } else {
    // "/xdg" becomes root + "/xdg", while "relative/xdg" is passed on as it stands, to show that
    // it is ignored.
    const std::string xdg = c.xdgDataHome[0] == '/' ? root + c.xdgDataHome : c.xdgDataHome;
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  }
  // The data folder is given relative to the executable's: prefix/bin and ../share/kobanza make
  // prefix/share/kobanza, and the path expected below has no ".." left in it.
  home::UseFileRule(posix::ChooseFileRule(exe, "../share/kobanza"));
  ASSERT_TRUE(PreparePlayerFile("rank.dat", "rankS.dat"));
  char rank[posix::kMaxPath], sheet[posix::kMaxPath];
  bool rankReadOnly = false, sheetReadOnly = false;
  ASSERT_TRUE(posix::LocateFile("rank.dat", rank, &rankReadOnly));
  ASSERT_TRUE(posix::LocateFile("bitmap\\tip.bmp", sheet, &sheetReadOnly));
  EXPECT_FALSE(rankReadOnly);
  const bool portable = c.playerUnderRoot[0] == '\0';
  if (portable) {
    EXPECT_EQ(rank, exe + "/rank.dat");
    EXPECT_EQ(sheet, exe + "/bitmap/tip.bmp");
    EXPECT_FALSE(sheetReadOnly);
    // HOME points at a folder that was never made, so its presence would mean the portable rule
    // had reached into it.
    EXPECT_FALSE(fs::exists(root + "/home"));
  } else {
    EXPECT_EQ(rank, root + c.playerUnderRoot + "/rank.dat");
    EXPECT_EQ(TempCurrentDir::Read(rank), kTemplate);
    EXPECT_EQ(sheet, root + "/prefix/share/kobanza/bitmap/tip.bmp");
    EXPECT_TRUE(sheetReadOnly);
  }
  // Whatever the rule, the current folder is left as it was.
  std::vector<std::string> here;
  for (const auto& entry : fs::recursive_directory_iterator(root + "/cwd")) {
    here.push_back(fs::relative(entry.path(), root + "/cwd").string());
  }
  // Directory iteration has no set order, so the names are sorted before the comparison.
  std::sort(here.begin(), here.end());
  const std::vector<std::string> before = {"bitmap", "bitmap/tip.bmp"};
  EXPECT_EQ(here, c.bitmapInCurrent ? before : std::vector<std::string>{});
}

// With XDG_DATA_HOME unset or relative, HOME decides: root/home gives
// root/home/.local/share/kobanza/rank.dat.
const ChoiceCase kChoices[] = {
    {"MarkerBesideTheExecutableIsPortable", true, false, "/xdg", ""},
    {"MarkerWinsOverACurrentFolderWithBitmap", true, true, "/xdg", ""},
    {"CurrentFolderWithBitmapIsStillInstalled", false, true, "/xdg", "/xdg/kobanza"},
    {"ElsewhereIsInstalledWithXdgDataHome", false, false, "/xdg", "/xdg/kobanza"},
    {"WithoutXdgDataHomeUnderHome", false, false, nullptr, "/home/.local/share/kobanza"},
    {"RelativeXdgDataHomeIsIgnored", false, false, "relative/xdg", "/home/.local/share/kobanza"},
};
INSTANTIATE_TEST_SUITE_P(Start, Choice, ::testing::ValuesIn(kChoices), support::CaseName());

}  // namespace
