// Where the game's files live: the names the game passes mapped in the installed layout, the
// player's ranking started from the template and never replaced, installed data never
// written, and the choice between the portable and installed layouts.
#include <gtest/gtest.h>

#include <stdlib.h>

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

const std::vector<std::uint8_t> kTemplate(120, 7);

// A current folder with an installed data folder and a player folder not made yet.
class InstalledHome : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::current_path().string();
    TempCurrentDir::Write("data/rankS.dat", kTemplate);
    TempCurrentDir::Write("data/bitmap/tip.bmp", {1, 2, 3});
    core::FileHome home;
    home.installed = true;
    home.dataDir = root_ + "/data";
    home.playerDir = root_ + "/xdg/kobanza";
    core::UseFileHome(home);
  }
  void TearDown() override { core::UseFileHome(core::FileHome{}); }

  std::string Data(const std::string& name) const { return root_ + "/data/" + name; }
  std::string Player(const std::string& name) const { return root_ + "/xdg/kobanza/" + name; }

  TempCurrentDir dir_;
  std::string root_;
};

struct MappingCase {
  const char* name;
  const char* gameName;
  const char* where;  // "data", "player" or "here": relative to the current folder
  const char* path;
};

class Mapping : public InstalledHome, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(Mapping, NameLandsInItsFolder) {
  const MappingCase& c = GetParam();
  char path[core::kMaxPath];
  bool readOnly = false;
  ASSERT_TRUE(core::LocateFile(c.gameName, path, &readOnly));
  const std::string where = c.where;
  const std::string expected = where == "data"     ? Data(c.path)
                               : where == "player" ? Player(c.path)
                                                   : c.path;
  EXPECT_EQ(path, expected);
  EXPECT_EQ(readOnly, where == "data");
}

const MappingCase kMappings[] = {
    {"Sheet", "bitmap\\tip.bmp", "data", "bitmap/tip.bmp"},
    {"Template", "rankS.dat", "data", "rankS.dat"},
    {"Ranking", "rank.dat", "player", "rank.dat"},
    {"RankingTemporary", "rank.dat.tmp", "player", "rank.dat.tmp"},
    {"RankingUniqueTemporary", "rank.dat.k3Xz9q", "player", "rank.dat.k3Xz9q"},
    {"LookAlikeStaysHere", "rank.data", "here", "rank.data"},
    {"OtherNameStaysHere", "notes\\a.txt", "here", "notes/a.txt"},
    {"AbsoluteStaysAsIs", "/tmp/x/rank.dat", "here", "/tmp/x/rank.dat"},
};
INSTANTIATE_TEST_SUITE_P(Installed, Mapping, ::testing::ValuesIn(kMappings), support::CaseName());

TEST_F(InstalledHome, FirstUseMakesThePlayerFolderFromTheTemplate) {
  char path[core::kMaxPath];
  bool readOnly = false;
  ASSERT_TRUE(core::LocateFile("rank.dat", path, &readOnly));
  EXPECT_EQ(TempCurrentDir::Read(Player("rank.dat")), kTemplate);
  EXPECT_EQ(fs::status(root_ + "/xdg").permissions() & fs::perms::all, fs::perms::owner_all);
  // Nothing but the ranking is left behind in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ + "/xdg/kobanza"), {}), 1);
}

TEST_F(InstalledHome, APlayersRankingIsNeverReplacedByTheTemplate) {
  TempCurrentDir::Write(Player("rank.dat"), {9, 9});
  char path[core::kMaxPath];
  bool readOnly = false;
  ASSERT_TRUE(core::LocateFile("rank.dat", path, &readOnly));
  EXPECT_EQ(TempCurrentDir::Read(Player("rank.dat")), (std::vector<std::uint8_t>{9, 9}));
}

TEST_F(InstalledHome, WithoutATemplateTheRankingStartsEmptyAsInAPortableFolder) {
  fs::remove(Data("rankS.dat"));
  HANDLE file = CreateFileA("rank.dat", GENERIC_READ, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  EXPECT_EQ(fs::file_size(Player("rank.dat")), 0u);
  EXPECT_FALSE(fs::exists(Data("rankS.dat")));
}

TEST_F(InstalledHome, InstalledDataIsNeitherWrittenNorCreated) {
  EXPECT_EQ(CreateFileA("rankS.dat", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFileA("bitmap\\new.bmp", GENERIC_READ, 0, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_FALSE(fs::exists(Data("bitmap/new.bmp")));
  TempCurrentDir::Write(Player("rank.dat.tmp"), {5});
  EXPECT_FALSE(MoveFileExA("rank.dat.tmp", "rankS.dat", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(TempCurrentDir::Read(Data("rankS.dat")), kTemplate);

  // Reading the installed template works as before.
  HANDLE file = CreateFileA("rankS.dat", GENERIC_READ, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  std::vector<std::uint8_t> bytes(200);
  DWORD done = 0;
  EXPECT_TRUE(ReadFile(file, bytes.data(), 200, &done, nullptr));
  EXPECT_EQ(done, 120u);
  CloseHandle(file);
}

// The ranking's own way of saving: a temporary file renamed over rank.dat, both in the player's
// folder.
TEST_F(InstalledHome, ARankingSavedThroughItsTemporaryFileLandsInThePlayersFolder) {
  HANDLE file = CreateFileA("rank.dat.tmp", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const std::uint8_t record[3] = {4, 5, 6};
  DWORD done = 0;
  EXPECT_TRUE(WriteFile(file, record, 3, &done, nullptr));
  CloseHandle(file);
  EXPECT_TRUE(
      MoveFileExA("rank.dat.tmp", "rank.dat", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(TempCurrentDir::Read(Player("rank.dat")), (std::vector<std::uint8_t>{4, 5, 6}));
  EXPECT_FALSE(fs::exists(root_ + "/rank.dat"));
  EXPECT_EQ(TempCurrentDir::Read(Data("rankS.dat")), kTemplate);
}

// The choice at start, from the current folder and the environment.
struct ChoiceCase {
  const char* name;
  bool bitmapHere;
  const char* xdgDataHome;  // nullptr: unset
  bool installed;
  const char* playerUnderRoot;  // the player folder, below the test's folder
};

class Choice : public ::testing::TestWithParam<ChoiceCase> {
 protected:
  void TearDown() override {
    core::UseFileHome(core::FileHome{});
    if (home_) setenv("HOME", home_->c_str(), 1);
    if (xdg_)
      setenv("XDG_DATA_HOME", xdg_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  std::optional<std::string> home_ =
      getenv("HOME") ? std::optional<std::string>(getenv("HOME")) : std::nullopt;
  std::optional<std::string> xdg_ =
      getenv("XDG_DATA_HOME") ? std::optional<std::string>(getenv("XDG_DATA_HOME")) : std::nullopt;
};

TEST_P(Choice, FollowsTheCurrentFolderAndTheEnvironment) {
  const ChoiceCase& c = GetParam();
  TempCurrentDir dir;
  const std::string root = fs::current_path().string();
  if (c.bitmapHere) fs::create_directory("bitmap");
  setenv("HOME", (root + "/home").c_str(), 1);
  if (c.xdgDataHome == nullptr) {
    unsetenv("XDG_DATA_HOME");
  } else {
    const std::string xdg = c.xdgDataHome[0] == '/' ? root + c.xdgDataHome : c.xdgDataHome;
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  }
  core::ChooseFileHome("../share/kobanza");
  char path[core::kMaxPath];
  bool readOnly = false;
  ASSERT_TRUE(core::LocateFile("rank.dat", path, &readOnly));
  if (!c.installed) {
    EXPECT_STREQ(path, "rank.dat");
    EXPECT_FALSE(fs::exists(root + "/home"));
    return;
  }
  EXPECT_EQ(path, root + c.playerUnderRoot + "/rank.dat");
  ASSERT_TRUE(core::LocateFile("bitmap\\tip.bmp", path, &readOnly));
  // The test binary's folder stands for the game's: its data is ../share/kobanza from there.
  const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(path, (exe.parent_path() / "share/kobanza/bitmap/tip.bmp").string());
  EXPECT_TRUE(readOnly);
}

const ChoiceCase kChoices[] = {
    {"BitmapFolderHereIsPortable", true, "/xdg", false, ""},
    {"ElsewhereIsInstalledWithXdgDataHome", false, "/xdg", true, "/xdg/kobanza"},
    {"WithoutXdgDataHomeUnderHome", false, nullptr, true, "/home/.local/share/kobanza"},
    {"RelativeXdgDataHomeIsIgnored", false, "relative/xdg", true, "/home/.local/share/kobanza"},
};
INSTANTIATE_TEST_SUITE_P(Start, Choice, ::testing::ValuesIn(kChoices), support::CaseName());

}  // namespace
