// One whole game from the title through a solved board to a stored time, and back.
#include <gtest/gtest.h>

#include "tests/replay/game_script.h"
#include "tests/replay/harness.h"

namespace replay_test {
namespace {

constexpr unsigned kSeed = 20240607;
// The calendar is set on the last day of a leap February; the result lands in March.
constexpr const char* kEntered = "2024/03/01 00:00:05";

TEST(WholeGameTest, TitleToStoredTimeAndBack) {
  const std::vector<ShuffleWalk> walks = RecomputeShuffles(kSeed, 2);
  RunDir dir;
  dir.WriteFixtureSheets();
  dir.WriteBytes("rank.dat",
                 RankFileBytes({{"a", 100}, {"b", 200}, {"c", 300}, {"d", 400}, {"e", 500}}));
  Script script;
  script.Add("start " + std::to_string(kSeed));
  script.Add("date 2024-02-29 23:59:50");
  script.Add("frames 2");
  int title = script.Dump("title");
  AppendStartGame(script);
  int started = script.Dump("started");
  const int seconds = SecondsAfterFrames(AppendUndoWalk(script, walks[0]));
  int solved = script.Dump("solved");
  script.Add("frames 1");
  int entered = script.Dump("entered");
  script.Add("frames 20");
  int later = script.Dump("later");
  script.Add("down a");
  script.Add("frames 1");
  int back = script.Dump("back");
  script.Add("up a");
  script.Add("frames 1");
  AppendStartGame(script);
  int second = script.Dump("second");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "");

  ExpectFields(dir.Dump("title"), {{"scene", "0"}, {"frameCount", "2"}, {"shuffled", "0"}},
               script.Where(title));
  ExpectFields(dir.Dump("started"),
               {{"scene", "1"},
                {"shuffled", "1"},
                {"board.0", std::to_string(walks[0].board[0])},
                {"board.15", std::to_string(walks[0].board[15])}},
               script.Where(started));
  ExpectFields(dir.Dump("solved"),
               {{"scene", "2"},
                {"resultRecorded", "0"},
                {"board.14", "14"},
                {"board.15", "15"},
                {"elapsedSeconds", std::to_string(seconds)},
                {"cursor.x", "288"},
                {"cursor.y", "288"}},
               script.Where(solved));
  Json stored = dir.Dump("entered");
  ExpectFields(stored,
               {{"scene", "2"},
                {"resultRecorded", "1"},
                {"latestRankIndex", "0"},
                {"ranking.0.seconds", std::to_string(seconds)},
                {"ranking.0.dateText", kEntered},
                {"ranking.1.dateText", "a"},
                {"ranking.5.dateText", "e"}},
               script.Where(entered));
  EXPECT_EQ(dir.ReadBytes("rank.dat"),
            RankFileBytes({{kEntered, static_cast<std::uint32_t>(seconds)},
                           {"a", 100},
                           {"b", 200},
                           {"c", 300},
                           {"d", 400}}));
  // The result is entered once: later clear frames neither change nor rewrite it.
  ExpectFields(dir.Dump("later"),
               {{"resultRecorded", "1"},
                {"elapsedSeconds", std::to_string(seconds)},
                {"ranking.0.dateText", kEntered}},
               script.Where(later));
  ExpectFields(dir.Dump("back"),
               {{"scene", "0"},
                {"elapsedSeconds", "0"},
                {"timerStarted", "0"},
                {"resultRecorded", "0"},
                {"shuffled", "0"},
                {"mascotsInitialized", "0"},
                {"cursor.x", "288"},
                {"cursor.y", "288"},
                {"latestRankIndex", "0"}},
               script.Where(back));
  // The generator runs on: the second game is the sequence's second walk.
  std::map<std::string, std::string> board;
  for (int i = 0; i < 16; ++i)
    board["board." + std::to_string(i)] = std::to_string(walks[1].board[i]);
  board["scene"] = "1";
  ExpectFields(dir.Dump("second"), board, script.Where(second));
}

}  // namespace
}  // namespace replay_test

namespace replay_test {
namespace {

// S with the solving A: the slide happens, the pause box skips the solved test, and the
// clear scene follows only after the next frame's own test.
TEST(WholeGameTest, PauseOnTheSolvingSlideDelaysTheClearByOneFrame) {
  constexpr unsigned kSeed = 808;
  RunDir dir;
  Script script;
  script.Add("start " + std::to_string(kSeed));
  AppendStartGame(script);
  Script undo;
  AppendUndoWalk(undo, RecomputeShuffle(kSeed));
  // The undo ends with: down ARROW, frames 1, up ARROW, down a, frames 1, up a.
  std::vector<std::string> lines;
  std::string text = undo.Text();
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(text.substr(at, end - at));
  }
  ASSERT_EQ(lines[lines.size() - 3], "down a");
  for (std::size_t i = 0; i + 3 < lines.size(); ++i) script.Add(lines[i]);
  script.Add("answer no");
  script.Add("down a s");
  script.Add("frames 1");
  int paused = script.Dump("paused");
  script.Add("frames 1");
  int next = script.Dump("next");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "box 一時停止中 | タイトルに戻りますかか？\n");
  ExpectFields(dir.Dump("paused"), {{"scene", "1"}, {"board.14", "14"}, {"board.15", "15"}},
               script.Where(paused));
  ExpectFields(dir.Dump("next"), {{"scene", "2"}, {"resultRecorded", "0"}}, script.Where(next));
}

}  // namespace
}  // namespace replay_test
