// The ranking: the sort's order and latest index, the 120-byte files, the date stamp.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/home/file_rule.h"
#include "ranking/ranking.h"
#include "tests/support/case_name.h"

namespace {

using support::PrintTo;

namespace fs = std::filesystem;

// strncpy fills the rest of the 20-byte date field with zeros, so two records built from the same
// arguments match byte for byte and can be compared with memcmp. A text of 20 characters or more
// would leave no terminator.
RankRecord Record(const char* text, std::uint32_t seconds) {
  RankRecord record = {};
  std::strncpy(record.dateText, text, sizeof(record.dateText));
  record.seconds = seconds;
  return record;
}

// Five stored places and one new time. An expectedIndex of 5 is the sixth slot, which the file
// does not keep, so it means the new time did not make the ranking.
struct SortCase {
  const char* name;
  std::uint32_t stored[5];
  std::uint32_t latest;
  std::uint8_t expectedIndex;
  int emptyFrom = 5;  // the stored places from here on are empty ones: no date, 0 seconds
};

// An equal time goes behind those already there: 20 against 10, 20, 20, 30, 40 lands at index 3.
// 2147483648 would be negative if read as signed and would sort first, so that row fails unless
// the comparison is unsigned. The two rows of zeros differ only in their date text: dated zeros
// are real times that keep a new zero out, undated ones give way to it.
const SortCase kSortCases[] = {
    {"RealZeroSecondPlacesKeepAnEqualTimeOut", {0, 0, 0, 0, 0}, 0, 5},
    {"FirstPlace", {10, 20, 30, 40, 50}, 5, 0},
    {"EqualToPlaceFiveIsNotStored", {10, 20, 30, 40, 50}, 50, 5},
    {"EqualGoesBehindTheEqualPlaces", {10, 20, 20, 30, 40}, 20, 3},
    {"SlowerThanAll", {10, 20, 30, 40, 50}, 99, 5},
    {"UnsignedOrderPutsHugeLast", {10, 20, 30, 40, 2147483648u}, 2147483647u, 4},
    {"UnorderedStoredPlaces", {50, 40, 30, 20, 10}, 25, 2},
    {"ZeroFilledTableTakesEvenZero", {0, 0, 0, 0, 0}, 0, 0, 0},
    {"EmptyPlacesRankAfterTheSlowestTime", {10, 20, 0, 0, 0}, 4294967295u, 2, 2},
};

// Both parts are needed: 0 seconds with a date is a real time and ranks as one.
bool Empty(const RankRecord& r) { return r.dateText[0] == '\0' && r.seconds == 0; }

class SortTest : public testing::TestWithParam<SortCase> {};

TEST_P(SortTest, AscendingWithTheLatestFollowed) {
  const SortCase& c = GetParam();
  RankRecord table[6];
  // Stored places from emptyFrom on get no date; with the zeros the table gives them there, they
  // count as Empty.
  for (int i = 0; i < 5; ++i) table[i] = Record(i < c.emptyFrom ? "stored" : "", c.stored[i]);
  table[5] = Record("latest", c.latest);
  const std::uint8_t index = SortRanking(table);
  EXPECT_EQ(index, c.expectedIndex);
  // The returned index is checked against the record's text as well, since a number alone would
  // not show that the new record itself moved there.
  EXPECT_STREQ(table[index].dateText, "latest");
  // Neighbours are compared in pairs up to slot 5, so the dropped sixth record must also be in
  // order. An empty place may be followed only by another empty one.
  for (int i = 0; i < 5; ++i) {
    if (Empty(table[i])) {
      EXPECT_TRUE(Empty(table[i + 1])) << "a time after an empty place at " << i;
    } else if (!Empty(table[i + 1])) {
      EXPECT_LE(table[i].seconds, table[i + 1].seconds) << "at " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ranking, SortTest, testing::ValuesIn(kSortCases), support::CaseName());

// Pins an order that is not stable: 15 starts in slot 5 and ends in slot 1, and the two 20s come
// out reversed. A stable sort would keep twenty-1 first and fail here.
TEST(SortTest, EqualTimesBehindANewResultSwapTheirOrder) {
  RankRecord table[6] = {Record("ten", 10),    Record("twenty-1", 20), Record("twenty-2", 20),
                         Record("thirty", 30), Record("forty", 40),    Record("new", 15)};
  EXPECT_EQ(SortRanking(table), 1);
  const char* expected[6] = {"ten", "new", "twenty-2", "twenty-1", "thirty", "forty"};
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(table[i].dateText, expected[i]) << "at " << i;
}

struct DateCase {
  const char* name;
  plat::SYSTEMTIME time;
  const char* expected;
};

// The third number of each time is the day of the week and the last the milliseconds; neither
// shows in the text. Year 12026 keeps only its last four digits, so the text stays 19 characters
// and its terminator still fits in the 20-byte field.
const DateCase kDateCases[] = {
    {"Ordinary", {2026, 12, 5, 18, 9, 7, 3, 250}, "2026/12/18 09:07:03"},
    {"SmallYearIsPadded", {7, 1, 0, 2, 0, 0, 0, 0}, "0007/01/02 00:00:00"},
    {"FiveDigitYearKeepsTheField", {12026, 3, 0, 4, 5, 6, 7, 0}, "2026/03/04 05:06:07"},
};

class DateTextTest : public testing::TestWithParam<DateCase> {};

TEST_P(DateTextTest, FillsTheFieldWithItsTerminator) {
  const DateCase& c = GetParam();
  RankRecord record;
  // Filling with a nonzero byte first means a missing terminator shows up as a wrong text, and a
  // write past the field as changed seconds.
  std::memset(&record, 0x7F, sizeof(record));
  FormatDateText(c.time, record.dateText);
  EXPECT_STREQ(record.dateText, c.expected);
  EXPECT_EQ(record.seconds, 0x7F7F7F7Fu) << "nothing is written past the field";
}

INSTANTIATE_TEST_SUITE_P(Ranking, DateTextTest, testing::ValuesIn(kDateCases), support::CaseName());

TEST(DateTextTest, LengthStopsAtTheTerminatorOrAtNineteen) {
  char full[20];
  // No terminator anywhere in the array, so the answer of 19 can come only from the cap, which
  // leaves the twentieth byte out.
  std::memset(full, 'x', sizeof(full));
  EXPECT_EQ(DateTextLength(full), 19);
  full[4] = '\0';
  EXPECT_EQ(DateTextLength(full), 4);
  EXPECT_EQ(DateTextLength(""), 0);
}

// Each file test runs in a directory of its own, as the game does in its run directory.
class RankFileTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kobanza-rank-XXXXXX";
    dir_ = mkdtemp(pattern);
    // The old directory must be noted before the change, because the working directory belongs to
    // the whole process and later tests start from it.
    old_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    // Step out before deleting; otherwise the process would stand in a removed directory and the
    // next current_path() call would fail.
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  static void WriteBytes(const char* name, const std::vector<unsigned char>& bytes) {
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the caller goes on.
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }
  static std::vector<unsigned char> ReadBytes(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir_;
  fs::path old_;
};

TEST_F(RankFileTest, MissingFileIsCreatedEmptyAndLeavesTheBuffer) {
  unsigned char buffer[120];
  std::memset(buffer, 0xAB, sizeof(buffer));
  ReadRankFile("rank.dat", buffer);
  ASSERT_TRUE(fs::exists("rank.dat"));
  EXPECT_EQ(fs::file_size("rank.dat"), 0u);
  for (unsigned char b : buffer) ASSERT_EQ(b, 0xAB);
}

TEST_F(RankFileTest, ShortFileFillsOnlyItsBytes) {
  std::vector<unsigned char> bytes(60);
  // Values run from 1 to 60, so no byte of the file can be mistaken for a zero fill or for the
  // 0xEE already in the buffer.
  for (int i = 0; i < 60; ++i) bytes[i] = static_cast<unsigned char>(i + 1);
  WriteBytes("rank.dat", bytes);
  unsigned char buffer[120];
  std::memset(buffer, 0xEE, sizeof(buffer));
  ReadRankFile("rank.dat", buffer);
  for (int i = 0; i < 60; ++i) ASSERT_EQ(buffer[i], i + 1);
  for (int i = 60; i < 120; ++i) ASSERT_EQ(buffer[i], 0xEE);
}

TEST_F(RankFileTest, LongFileIsReadAsItsFirst120BytesAndTruncatedByTheNextWrite) {
  std::vector<unsigned char> bytes(200);
  for (int i = 0; i < 200; ++i) bytes[i] = static_cast<unsigned char>(i);
  WriteBytes("rank.dat", bytes);
  // One byte more than a table; the 0x55 in it shows whether the read went past 120.
  unsigned char buffer[121];
  buffer[120] = 0x55;
  ReadRankFile("rank.dat", buffer);
  for (int i = 0; i < 120; ++i) ASSERT_EQ(buffer[i], i);
  EXPECT_EQ(buffer[120], 0x55);
  WriteRankFile("rank.dat", buffer);
  const std::vector<unsigned char> after = ReadBytes("rank.dat");
  EXPECT_EQ(after, std::vector<unsigned char>(bytes.begin(), bytes.begin() + 120));
}

TEST_F(RankFileTest, WriteReplacesTheFileWholeAndLeavesNoTemporary) {
  WriteBytes("rank.dat", std::vector<unsigned char>(120, 0x11));
  RankRecord table[6];
  // Five records of 24 bytes make the 120 of the file, so the sixth, marked dropped, must not
  // reach it.
  for (int i = 0; i < 6; ++i) table[i] = Record(i == 5 ? "dropped" : "kept", 10u * i);
  WriteRankFile("rank.dat", table);
  const std::vector<unsigned char> after = ReadBytes("rank.dat");
  ASSERT_EQ(after.size(), 120u);
  EXPECT_EQ(std::memcmp(after.data(), table, 120), 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "only rank.dat remains";
}

// The states of rank.dat a hostile folder can hold, read and then written as a result entry
// does: what cannot be read or is read-only is kept byte for byte, with one line on stderr.
struct HostileCase {
  const char* name;
  void (*make)();  // run in the test's folder, which holds the old 120 bytes in "old.dat"
  bool readable;
  bool saved;
  const char* reason;  // part of the stderr line, when nothing is saved
};

// The 0x33 bytes differ from the records the test fills its table with, so a read that did nothing
// is noticed.
std::vector<unsigned char> OldTable() { return std::vector<unsigned char>(120, 0x33); }

void PlainFile() { fs::copy_file("old.dat", "rank.dat"); }
void ReadOnlyFile() {
  PlainFile();
  fs::permissions("rank.dat", fs::perms::owner_read | fs::perms::group_read);
}
void Folder() { fs::create_directory("rank.dat"); }
// A failed ASSERT here returns only from this function, which is why the test asks HasFatalFailure
// after calling make.
void Fifo() { ASSERT_EQ(mkfifo("rank.dat", 0644), 0); }
void LinkToOtherFolder() {
  fs::create_directory("elsewhere");
  fs::copy_file("old.dat", "elsewhere/real.dat");
  fs::create_symlink("elsewhere/real.dat", "rank.dat");
}
void LinkToFolder() {
  fs::create_directory("elsewhere");
  fs::create_symlink("elsewhere", "rank.dat");
}
// A folder takes the first temporary name, so no file can be opened for writing there, and a plain
// file takes another. The save must still succeed.
void StaleTemporaries() {
  PlainFile();
  fs::create_directory("rank.dat.tmp");
  std::ofstream("rank.dat.tmp.old") << "stale";
}
void PrivateMode() {
  PlainFile();
  fs::permissions("rank.dat", fs::perms::owner_read | fs::perms::owner_write);
}

const HostileCase kHostileCases[] = {
    {"Plain", PlainFile, true, true, ""},
    {"ReadOnlyIsKept", ReadOnlyFile, true, false, "read-only"},
    {"FolderIsKept", Folder, false, false, "not a regular file"},
    {"FifoIsKeptWithoutBlocking", Fifo, false, false, "not a regular file"},
    {"LinkIsWrittenThroughToItsTarget", LinkToOtherFolder, true, true, ""},
    {"LinkToAFolderIsKept", LinkToFolder, false, false, "not a regular file"},
    {"StaleTemporariesAreSteppedOver", StaleTemporaries, true, true, ""},
    {"PrivateModeIsKept", PrivateMode, true, true, ""},
};

// RankFileTest is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in that base a second time.
class HostileRankFileTest : public RankFileTest, public testing::WithParamInterface<HostileCase> {};

// Everything in the folder (links not followed) but the files the case made.
std::vector<std::string> Leftovers(const std::vector<std::string>& known) {
  std::vector<std::string> extra;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    // Drops the leading "./" so that names have the form the caller lists, such as
    // elsewhere/real.dat.
    std::string name = entry.path().lexically_relative(".").string();
    if (std::find(known.begin(), known.end(), name) == known.end()) extra.push_back(name);
  }
  return extra;
}

TEST_P(HostileRankFileTest, NothingIsLostAndNothingIsLeftBehind) {
  const HostileCase& c = GetParam();
  WriteBytes("old.dat", OldTable());
  c.make();
  if (HasFatalFailure()) return;
  // For a link to a folder, elsewhere/real.dat does not exist, so regular is false and the content
  // checks are skipped, as they are for the folder and the FIFO.
  const fs::path stored = fs::is_symlink("rank.dat") ? fs::path("elsewhere/real.dat") : "rank.dat";
  const bool regular = fs::is_regular_file(stored);
  const auto mode = fs::status(stored).permissions();
  RankRecord table[6] = {};
  for (int i = 0; i < 6; ++i) table[i] = Record("fresh", 7u + i);
  testing::internal::CaptureStderr();
  const bool read = ReadRankFile("rank.dat", table);
  // A refused read stops the entry before any write, so its line on stderr comes from the read.
  // The read-only file is read well and gets its line from the write. Either way exactly one line
  // is expected.
  if (read) WriteRankFile("rank.dat", table);
  const std::string err = testing::internal::GetCapturedStderr();

  EXPECT_EQ(read, c.readable);
  if (c.readable) {
    EXPECT_EQ(std::memcmp(table, OldTable().data(), 120), 0) << "read what is there";
  }
  if (regular) {
    const std::vector<unsigned char> after = ReadBytes(stored.c_str());
    ASSERT_EQ(after.size(), 120u);
    EXPECT_EQ(
        std::memcmp(after.data(), c.saved ? static_cast<void*>(table) : OldTable().data(), 120), 0);
    EXPECT_EQ(fs::status(stored).permissions(), mode) << "the file keeps its permissions";
  }
  // stored differs from rank.dat only if it was a link before the write, so this catches a save
  // that replaces the link with a file.
  EXPECT_EQ(fs::is_symlink("rank.dat"), stored != "rank.dat") << "a link stays a link";
  if (c.saved) {
    EXPECT_EQ(err, "");
  } else {
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("rank.dat"), std::string::npos) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
  }
  EXPECT_EQ(Leftovers({"old.dat", "rank.dat", "rank.dat.tmp", "rank.dat.tmp.old", "elsewhere",
                       "elsewhere/real.dat"}),
            std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Ranking, HostileRankFileTest, testing::ValuesIn(kHostileCases),
                         support::CaseName());

// Held by another process, rank.dat is neither read nor written, and the wait is short.
TEST_F(RankFileTest, LockedFileIsKept) {
  WriteBytes("rank.dat", OldTable());
  // The pipe is a handshake: the child sends one byte after its flock call, and the parent's read
  // blocks until then, so the parent does not race the child for the lock.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const int held = open("rank.dat", O_RDONLY);
    flock(held, LOCK_EX);
    char byte = 1;
    if (write(ready[1], &byte, 1) == 1) pause();
    // _exit skips the exit handlers and stdio buffers copied from the parent, so the child cannot
    // repeat the test program's output.
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  unsigned char buffer[120] = {};
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ReadRankFile("rank.dat", buffer));
  // Called although the read failed, to show that the write refuses a held file by itself.
  WriteRankFile("rank.dat", buffer);
  const std::string err = testing::internal::GetCapturedStderr();
  // The child sleeps in pause() and holds the lock until it dies; waitpid then reaps it.
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(ReadBytes("rank.dat"), OldTable());
  EXPECT_NE(err.find("another program holds it"), std::string::npos) << err;
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// While another program holds the folder's lock the entry waits without saving, tries again
// in each later frame, and once the lock is let go stores the result exactly once.
TEST_F(RankFileTest, AnEntryWaitsForTheLockAcrossFrames) {
  WriteBytes("rank.dat", OldTable());
  WriteBytes("rank.dat.lock", {});
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const int held = open("rank.dat.lock", O_RDONLY);
    char byte = 1;
    if (flock(held, LOCK_EX) == 0 && write(ready[1], &byte, 1) == 1) pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  close(ready[1]);
  EnterResult(3);
  for (int frame = 0; frame < 3; ++frame) ContinueRankingWork();
  EXPECT_TRUE(RankingWorkPending());
  EXPECT_EQ(ReadBytes("rank.dat"), OldTable()) << "nothing is written while the lock is held";
  // 3 seconds beats the old places, whose 0x33 bytes read as 858993459 seconds.
  EXPECT_EQ(LatestRankIndex, 0) << "the result is shown where it would stand";
  kill(holder, SIGKILL);
  // Waiting for the child's end makes sure its lock is gone before the next call tries for it.
  waitpid(holder, nullptr, 0);
  ContinueRankingWork();
  EXPECT_FALSE(RankingWorkPending());
  // One more frame with no work pending; a second entry of the result would push another old place
  // out and fail the comparison below.
  ContinueRankingWork();
  const std::vector<unsigned char> after = ReadBytes("rank.dat");
  ASSERT_EQ(after.size(), 120u);
  // Byte 20 is the first byte of the seconds, after the 20 bytes of date. From byte 24 on come 96
  // bytes, the four old places that remain; the fifth has dropped out.
  EXPECT_EQ(after[20], 3);
  EXPECT_TRUE(std::equal(after.begin() + 24, after.end(), OldTable().begin()))
      << "the result is entered once, the old places behind it";
}

// Installed, with the template missing at start-up: nothing is said, and the first result makes
// the ranking with its other places empty, which a later time still enters ahead of.
TEST_F(RankFileTest, AnInstalledRankingWithoutTemplateStillTakesTimes) {
  // The data folder exists but stays empty, which is the missing template; the player folder is
  // not made here.
  fs::create_directory("data");
  home::FileRule rule;
  rule.installed = true;
  rule.dataDir = (dir_ / "data").string();
  rule.playerDir = (dir_ / "player").string();
  home::UseFileRule(rule);
  testing::internal::CaptureStderr();
  PrepareRankingFiles();
  EnterResult(42);
  EnterResult(50);
  // 42 takes first place, 50 goes behind it, and 25 then moves ahead of both, so the latest index
  // ends at 0.
  EnterResult(25);
  const std::string err = testing::internal::GetCapturedStderr();
  // The rule is shared by the whole process, so it is put back before the checks; a failing ASSERT
  // below would leave the test early and carry it into later ones.
  home::UseFileRule(home::FileRule{});
  EXPECT_EQ(err, "");
  EXPECT_EQ(RankingUnread, 0);
  EXPECT_EQ(LatestRankIndex, 0);
  const std::vector<unsigned char> after = ReadBytes("player/rank.dat");
  ASSERT_EQ(after.size(), 120u);
  const unsigned expected[5] = {25, 42, 50, 0, 0};
  // Place k has its seconds at byte 24 * k + 20, so 50 in the third place is read from byte 68.
  // The times fit in one byte.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(after[24 * k + 20], expected[k]) << "place " << k + 1;
  EXPECT_EQ(after[3 * 24], 0) << "an empty place stays empty";
}

}  // namespace
