// The file layer under the ranking's rules: creation, short and long reads, truncation,
// sharing, renames, stale handles; and the local time.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <time.h>

#include <cstring>
#include <filesystem>
#include <numeric>

#include "platform/platform.h"
#include "platform/posix/posix.h"
#include "tests/platform/temp_dir.h"

namespace {

using namespace plat;
using fixture::TempCurrentDir;

// Runs the Windows-style file calls on real files, each test in a scratch folder of its own, and
// checks the disk through std::filesystem or TempCurrentDir::Read. Counting fills a file with 1,
// 2, 3 and so on, so a byte's value tells its offset. OpenForRead and OpenForWrite fix the access
// mode and supply the share modes that the sharing test relies on. The last test stands apart and
// holds the local time between two clock readings.
std::vector<std::uint8_t> Counting(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
  return bytes;
}

// By default it shares nothing and creates a missing file.
HANDLE OpenForRead(const char* name, DWORD share = 0, DWORD disposition = OPEN_ALWAYS) {
  return CreateFileA(name, GENERIC_READ, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}
// Shares writing but not reading, so a second writer gets in and a reader does not. The default
// disposition empties an existing file.
HANDLE OpenForWrite(const char* name, DWORD disposition = CREATE_ALWAYS) {
  return CreateFileA(name, GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(FilesTest, OpenAlwaysCreatesAnEmptyFileThatReadsNothing) {
  TempCurrentDir dir;
  HANDLE file = OpenForRead("rank.dat");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  std::uint8_t buffer[120];
  std::memset(buffer, 0xEE, sizeof buffer);
  // Starts at a value the read cannot give, so the 0 below must have been stored by the call.
  DWORD done = 99;
  EXPECT_TRUE(ReadFile(file, buffer, 120, &done, nullptr));
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(buffer[0], 0xEE);
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(std::filesystem::file_size("rank.dat"), 0u);
  // umask can be read only by setting it, so it is cleared and put back at once. With a mask of
  // 077 the new file should have 0644 & ~077, which is 0600.
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(std::filesystem::status("rank.dat").permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0644 & ~mask));
}

TEST(FilesTest, ReadsAtMostTheSizeAskedAndLeavesTheRestOfTheBuffer) {
  TempCurrentDir dir;
  dir.Write("long.dat", Counting(200));
  dir.Write("short.dat", Counting(60));
  std::uint8_t buffer[130];
  for (auto [name, expected] : {std::pair{"long.dat", 120u}, std::pair{"short.dat", 60u}}) {
    std::memset(buffer, 0xEE, sizeof buffer);
    HANDLE file = OpenForRead(name);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    EXPECT_TRUE(ReadFile(file, buffer, 120, &done, nullptr));
    EXPECT_EQ(done, expected) << name;
    // The buffer is ten bytes longer than the request, so writing past 120 would show. For the
    // short file, index 59 holds 60 and index 60 still holds 0xEE.
    for (DWORD i = 0; i < 130; ++i) EXPECT_EQ(buffer[i], i < expected ? i + 1 : 0xEE) << i;
    CloseHandle(file);
  }
}

TEST(FilesTest, CreateAlwaysTruncatesBeforeWriting) {
  TempCurrentDir dir;
  // Longer than the 120-byte record: without truncation, 80 old bytes would follow it and the
  // comparison would fail.
  dir.Write("rank.dat", Counting(200));
  HANDLE file = OpenForWrite("rank.dat");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  std::vector<std::uint8_t> record(120, 0x5A);
  DWORD done = 0;
  EXPECT_TRUE(WriteFile(file, record.data(), 120, &done, nullptr));
  EXPECT_EQ(done, 120u);
  EXPECT_TRUE(FlushFileBuffers(file));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(TempCurrentDir::Read("rank.dat"), record);
}

TEST(FilesTest, BackslashIsASeparatorAndOpenExistingNeedsTheFile) {
  TempCurrentDir dir;
  EXPECT_EQ(OpenForRead("sub\\x.dat", 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);
  // A failed open must not have made the folder named in the path.
  EXPECT_FALSE(std::filesystem::exists("sub"));
  dir.Write("sub/x.dat", Counting(3));
  HANDLE file = OpenForRead("sub\\x.dat", 0, OPEN_EXISTING);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  EXPECT_EQ(OpenForRead("sub", 0, OPEN_EXISTING), INVALID_HANDLE_VALUE);  // a folder
  EXPECT_EQ(OpenForRead(""), INVALID_HANDLE_VALUE);
  EXPECT_EQ(OpenForRead(nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFileA("y.dat", GENERIC_READ, 0, nullptr, 5, 0, nullptr), INVALID_HANDLE_VALUE);
}

TEST(FilesTest, ShareModeZeroHoldsTheFileAlone) {
  TempCurrentDir dir;
  // This open both creates the file and holds it, since the default share mode is zero.
  HANDLE reader = OpenForRead("rank.dat");
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  EXPECT_EQ(OpenForRead("rank.dat"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(OpenForWrite("rank.dat"), INVALID_HANDLE_VALUE);
  CloseHandle(reader);

  dir.Write("rank.dat", Counting(120));
  HANDLE writer = OpenForWrite("rank.dat", OPEN_EXISTING);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  HANDLE second = OpenForWrite("rank.dat");  // sharing writers may both open
  ASSERT_NE(second, INVALID_HANDLE_VALUE);
  // Refused on both counts: the reader shares nothing while writers are open, and the writers do
  // not share reading.
  EXPECT_EQ(OpenForRead("rank.dat"), INVALID_HANDLE_VALUE);
  CloseHandle(second);
  CloseHandle(writer);
}

TEST(FilesTest, StaleAndForeignHandlesAreRefused) {
  TempCurrentDir dir;
  HANDLE file = OpenForRead("a.dat");
  ASSERT_TRUE(CloseHandle(file));
  char byte;
  // Nonzero, so the refused read has to reset the count itself.
  DWORD done = 7;
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_FALSE(ReadFile(file, &byte, 1, &done, nullptr));
  EXPECT_EQ(done, 0u);
  EXPECT_FALSE(WriteFile(file, &byte, 1, &done, nullptr));
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
  EXPECT_FALSE(CloseHandle(nullptr));
  // The address of a local is neither null nor the invalid value, yet no open returned it, so it
  // must be refused too.
  EXPECT_FALSE(FlushFileBuffers(&byte));
}

TEST(FilesTest, MoveReplacesOnlyWhenAsked) {
  TempCurrentDir dir;
  dir.Write("new.tmp", {1, 2, 3});
  dir.Write("rank.dat", {9});
  EXPECT_FALSE(MoveFileExA("new.tmp", "rank.dat", 0));
  EXPECT_EQ(TempCurrentDir::Read("rank.dat"), std::vector<std::uint8_t>{9});
  // A refused move must leave the source in place as well as the target.
  EXPECT_TRUE(std::filesystem::exists("new.tmp"));

  EXPECT_TRUE(
      MoveFileExA("new.tmp", "rank.dat", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(TempCurrentDir::Read("rank.dat"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_FALSE(std::filesystem::exists("new.tmp"));

  dir.Write("sub/a.tmp", {4});
  // No replace flag is needed because the target does not exist yet.
  EXPECT_TRUE(MoveFileExA("sub\\a.tmp", "sub\\b.dat", MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(TempCurrentDir::Read("sub/b.dat"), std::vector<std::uint8_t>{4});
  EXPECT_FALSE(MoveFileExA("missing", "x", MOVEFILE_REPLACE_EXISTING));
}

// Bracketed by the clock the game reads: glibc's time() lags CLOCK_REALTIME by up to a tick,
// so a bracket read through it could end before the reading.
TEST(LocalTimeTest, MatchesTheLocalCalendar) {
  timespec before{};
  timespec after{};
  clock_gettime(CLOCK_REALTIME, &before);
  SYSTEMTIME now{};
  posix::ReadLocalTime(&now);
  clock_gettime(CLOCK_REALTIME, &after);
  // Rounds down to whole milliseconds, the resolution of the reading; otherwise a reading in the
  // same millisecond as before could seem earlier than it.
  const auto ms = [](const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
  };
  bool matched = false;
  // The second may change between the two clock readings. With 10.999 before and 11.001 after, a
  // reading of 11.000 matches only the later second, so either match is enough.
  for (time_t t : {before.tv_sec, after.tv_sec}) {
    tm local{};
    localtime_r(&t, &local);
    const long long reading = static_cast<long long>(t) * 1000 + now.wMilliseconds;
    // tm counts years from 1900 and months from 0, while SYSTEMTIME holds the full year and months
    // from 1. Both count weekdays from Sunday as 0.
    matched |= now.wYear == local.tm_year + 1900 && now.wMonth == local.tm_mon + 1 &&
               now.wDay == local.tm_mday && now.wHour == local.tm_hour &&
               now.wMinute == local.tm_min && now.wSecond == local.tm_sec &&
               now.wDayOfWeek == local.tm_wday && ms(before) <= reading && reading <= ms(after);
  }
  EXPECT_TRUE(matched) << now.wHour << ":" << now.wMinute << ":" << now.wSecond << "."
                       << now.wMilliseconds;
  EXPECT_LT(now.wMilliseconds, 1000);
}

}  // namespace
