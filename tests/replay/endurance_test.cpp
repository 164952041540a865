// The game against a hostile bitmap/ folder and a long random run: memory stays bounded and
// flat, and the board, cursor and timer stay sound across the clock's wrap.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <random>

#include "solver/pattern_tables.h"
#include "tests/replay/harness.h"
#include "tests/support/case_name.h"

namespace replay_test {
namespace {

using support::PrintTo;

const char* const kSheetFiles[] = {"background.bmp", "waku.bmp",  "number.bmp", "mark.bmp",
                                   "tip.bmp",        "piece.bmp", "clear.bmp",  "tobbles.bmp",
                                   "quends.bmp",     "bitmap.bmp"};

void Put(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A BMP whose headers claim width x height and whose run-length data ends at once: about a
// kilobyte for a picture of any size, as the RLE bombs are.
std::string RleBomb(int width, int height, int bpp) {
  const std::string pixels = {2, 1, 0, 1};  // a run of two, then the end of the bitmap
  std::string bytes = "BM";
  const int palette = 4 << bpp;
  Put(bytes, 14 + 40 + palette + 1024, 4);
  Put(bytes, 0, 4);
  Put(bytes, 14 + 40 + palette, 4);
  Put(bytes, 40, 4);
  Put(bytes, static_cast<std::uint32_t>(width), 4);
  Put(bytes, static_cast<std::uint32_t>(height), 4);
  Put(bytes, 1, 2);
  Put(bytes, bpp, 2);
  Put(bytes, bpp == 8 ? 1 : 2, 4);
  for (int i = 0; i < 5; ++i) Put(bytes, 0, 4);
  bytes.append(palette, '\x7F');
  bytes += pixels;
  bytes.append(1024 - pixels.size(), '\0');
  return bytes;
}

struct FolderCase {
  const char* name;
  std::string (*sheet)(int index);  // the file in place of sheet index; empty for a FIFO
};

const FolderCase kFolders[] = {
    {"TenRle8BombsOfAQuarterGigabyte", [](int) { return RleBomb(16384, 4096, 8); }},
    {"TenRle4BombsOfAQuarterGigabyte", [](int) { return RleBomb(8192, 8192, 4); }},
    // 16 MiB each: three fit with their file, then the budget is spent.
    {"TenSheetsOfSixteenMebibytes", [](int) { return RleBomb(2048, 2048, 8); }},
    {"FifosTruncatedAndNegative",
     [](int i) {
       const std::string bomb = RleBomb(678, 416, 8);
       switch (i % 4) {
         case 0:
           return std::string();
         case 1:
           return bomb.substr(0, 40);
         case 2:
           return RleBomb(-678, 416, 8);
       }
       return RleBomb(678, -416, 8);  // run-length data cannot be top-down
     }},
};

class HostileSheetsTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(HostileSheetsTest, TheGameStartsAndStaysSmall) {
  const FolderCase& c = GetParam();
  RunDir dir;
  dir.WriteFixtureSheets();
  for (int i = 0; i < 10; ++i) {
    const std::string name = std::string("bitmap/") + kSheetFiles[i];
    std::remove(dir.File(name).c_str());
    const std::string bytes = c.sheet(i);
    if (bytes.empty()) {
      ASSERT_EQ(mkfifo(dir.File(name).c_str(), 0644), 0);
    } else {
      dir.WriteBytes(name, bytes);
    }
  }
  Script script;
  script.Add("frames 30");
  script.Add("down a");
  script.Add("frames 30");
  int dump = script.Dump("state");
  RunResult result = dir.Run(script, 60);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ExpectFields(dir.Dump("state"), {{"scene", "1"}, {"frameCount", "60"}}, script.Where(dump));
  // The sheets' budget of 64 MiB, the game and the solver's tables, which every run loads, with
  // room for the sanitizers' bookkeeping: about 63 MiB here, 105 MiB under ASan. One sheet past
  // the budget would add 16 MiB more.
  const long tablesKb = static_cast<long>(solver::kPatternFileSize / 1024);
  EXPECT_LT(result.peakKb, 100 * 1024 + tablesKb + 8 * 1024) << "KiB at the peak";
}

INSTANTIATE_TEST_SUITE_P(Sheets, HostileSheetsTest, ::testing::ValuesIn(kFolders),
                         support::CaseName());

constexpr int kChunks = 200;
constexpr int kChunkFrames = 1200;
constexpr int kFrameMs = 16;
// The clock wraps a little past a third of the way through.
constexpr std::uint32_t kStart = 0xFFFFFFFFu - 80u * kChunkFrames * kFrameMs;

// Random keys held for random spans, in chunks of kChunkFrames, with a dump after each.
Script RandomRun(int chunks) {
  const char* keys[] = {"up", "down", "left", "right", "a"};
  std::mt19937 random(99);
  Script script;
  script.Add("start " + std::to_string(kStart));
  for (int chunk = 0; chunk < chunks; ++chunk) {
    int left = kChunkFrames;
    while (left > 0) {
      const int held = std::min(left, 1 + static_cast<int>(random() % 6));
      const char* key = keys[random() % 5];
      script.Add(std::string("down ") + key);
      script.Add("frames " + std::to_string(held));
      script.Add(std::string("up ") + key);
      left -= held;
      const int gap = std::min(left, static_cast<int>(random() % 40));
      if (gap > 0) script.Add("frames " + std::to_string(gap));
      left -= gap;
    }
    script.Dump("chunk" + std::to_string(chunk));
  }
  return script;
}

void ExpectSound(const Json& state, const std::string& where) {
  std::vector<int> board;
  for (int i = 0; i < 16; ++i) board.push_back(std::stoi(state.at("board." + std::to_string(i))));
  std::sort(board.begin(), board.end());
  for (int i = 0; i < 16; ++i) ASSERT_EQ(board[i], i) << where << ": the board lost a tile";
  for (const char* axis : {"cursor.x", "cursor.y"}) {
    const int at = std::stoi(state.at(axis));
    ASSERT_TRUE(at == 48 || at == 128 || at == 208 || at == 288) << where << ": " << axis << at;
  }
}

// A few hundred thousand frames: the first A starts a game that random keys never solve,
// and its timer must count every second, before and after the wrap, at 63 frames a second.
TEST(EnduranceTest, RandomKeysAcrossTheClocksWrap) {
  RunDir dir;
  dir.WriteFixtureSheets();
  RunResult shortRun = dir.Run(RandomRun(1));
  ASSERT_EQ(shortRun.exitCode, 0) << shortRun.err;
  RunResult result = dir.Run(RandomRun(kChunks), 300);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  int startedAt = -1;
  std::uint64_t started = 0;
  for (int chunk = 0; chunk < kChunks; ++chunk) {
    const std::string where = "after chunk " + std::to_string(chunk);
    const Json state = dir.Dump("chunk" + std::to_string(chunk));
    ExpectSound(state, where);
    const std::uint64_t frames = std::uint64_t{kChunkFrames} * (chunk + 1);
    ASSERT_EQ(state.at("frameCount"), std::to_string(frames)) << where;
    // The first frame is due at once.
    ASSERT_EQ(state.at("clock"), std::to_string(static_cast<std::uint32_t>(
                                     kStart + static_cast<std::uint32_t>((frames - 1) * kFrameMs))))
        << where;
    if (startedAt < 0 && state.at("scene") == "1") {
      startedAt = chunk;
      started = frames - std::stoi(state.at("elapsedSeconds")) * 63;
    }
    if (startedAt < 0) continue;
    ASSERT_EQ(state.at("scene"), "1") << where;
    // A second is counted on the first frame at least 1000 ms after the last count: 63 frames.
    const std::uint64_t expected = (frames - started) / 63;
    const std::uint64_t seconds = std::stoul(state.at("elapsedSeconds"));
    ASSERT_LE(expected > seconds ? expected - seconds : seconds - expected, 1u) << where;
  }
  ASSERT_GE(startedAt, 0) << "no game was started";
  EXPECT_LT(result.peakKb, shortRun.peakKb + 2048)
      << "KiB at the peak, against " << shortRun.peakKb << " after one chunk";
}

}  // namespace
}  // namespace replay_test
