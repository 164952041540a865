// The tick order around the solving slide. What each scene draws, blit by blit, is pinned by
// the golden replays (tests/golden/cases/*.drawlog).
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/replay/game_script.h"
#include "tests/replay/harness.h"

namespace replay_test {
namespace {

bool Has(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

// The solving slide is drawn and shown in its own tick, as play draws it: the fifteen tiles in
// order and no clear picture; the clear screen follows next tick.
TEST(DrawOrderTest, SolvingFrameShowsTheBoardThenTheClearScreen) {
  constexpr unsigned kSeed = 5;
  const std::string kClearPicture = "blit back 48 48 320 320 bitmap\\piece.bmp 0 0 SRCCOPY";
  const std::string kPresent = "blit window 0 0 678 416 back 0 0 SRCCOPY";
  RunDir dir;
  dir.WriteFixtureSheets();
  Script script;
  script.Add("start " + std::to_string(kSeed));
  AppendStartGame(script);
  AppendUndoWalk(script, RecomputeShuffle(kSeed));
  int solved = script.DrawLog("solved");
  script.Dump("solved");
  script.Add("frames 1");
  int clear = script.DrawLog("clear");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ExpectFields(dir.Dump("solved"), {{"scene", "2"}, {"resultRecorded", "0"}}, script.Where(solved));
  const std::vector<std::string> solvedLog = dir.Lines("solved.log");
  for (int cell = 0; cell < 15; ++cell) {
    const std::string tile = "blit back " + std::to_string(48 + 80 * (cell % 4)) + " " +
                             std::to_string(48 + 80 * (cell / 4)) + " 80 80 bitmap\\number.bmp " +
                             std::to_string(80 * cell) + " 0 SRCCOPY";
    EXPECT_TRUE(Has(solvedLog, tile)) << script.Where(solved) << ": no " << tile;
  }
  EXPECT_FALSE(Has(solvedLog, kClearPicture)) << script.Where(solved);
  EXPECT_EQ(solvedLog.back(), kPresent) << script.Where(solved);
  const std::vector<std::string> clearLog = dir.Lines("clear.log");
  EXPECT_TRUE(Has(clearLog, kClearPicture)) << script.Where(clear);
  EXPECT_EQ(clearLog.back(), kPresent) << script.Where(clear);
}

}  // namespace
}  // namespace replay_test
