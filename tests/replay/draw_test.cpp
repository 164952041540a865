// Each scene's drawing order, read from the draw log of one frame and checked against the
// game's state after that frame.
#include <gtest/gtest.h>

#include "tests/replay/expected_draw.h"
#include "tests/replay/game_script.h"
#include "tests/replay/harness.h"
#include "tests/support/case_name.h"

namespace replay_test {
namespace {

using support::PrintTo;

std::vector<std::string> OnlyThePresent(const Json&) {
  return {"blit window 0 0 678 416 back 0 0 SRCCOPY"};
}

struct DrawCase {
  const char* name;
  std::vector<std::string> lines;  // ends with the frame whose log is checked
  std::vector<std::string> (*expected)(const Json&);
};

const DrawCase kDrawCases[] = {
    {"TitleFrameA", {"frames 1"}, ExpectedTitleFrame},
    {"TitleFrameB", {"frames 20"}, ExpectedTitleFrame},
    {"TitleFrameBAtMultipleOf40", {"frames 40"}, ExpectedTitleFrame},
    {"TitleFrameAAgain", {"frames 41"}, ExpectedTitleFrame},
    {"PlayFirstFrameOverTheTitle", {"down a", "frames 1"}, ExpectedStartFrame},
    {"PlayCursorHidden", {"down a", "frames 30"}, ExpectedPlayFrame},
    {"PlayCursorHiddenAtMultipleOf40", {"down a", "frames 40"}, ExpectedPlayFrame},
    {"PlayCursorBackAt41", {"down a", "frames 41"}, ExpectedPlayFrame},
    {"PlayAfterMovesAndSlides",
     {"down a", "frames 1", "up a", "down up left", "frames 1", "up up left", "down a", "frames 1",
      "up a", "down right", "frames 1"},
     ExpectedPlayFrame},
    {"PlayAfterTheTurn", {"down a", "frames 100"}, ExpectedPlayFrame},
    // A and S on the title: the shuffle runs, the pause box asks at once, and the tick shows
    // the title drawn before the shuffle (the board was in order then, as after Yes).
    {"TitleAAndSShowsTheTitle", {"answer yes", "down a s", "frames 1"}, ExpectedTitleFrame},
    {"PauseNoDrawsNothingNew",
     {"down a", "frames 3", "up a", "answer no", "down s", "frames 1"},
     OnlyThePresent},
};

class DrawOrderTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawOrderTest, DrawLogMatchesTheScene) {
  const DrawCase& c = GetParam();
  RunDir dir;
  dir.WriteFixtureSheets();
  Script script;
  script.Add("start 99");
  for (const std::string& line : c.lines) script.Add(line);
  int log = script.DrawLog("frame");
  script.Dump("frame");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ExpectDrawLog(dir.Lines("frame.log"), c.expected(dir.Dump("frame")), script.Where(log));
}

INSTANTIATE_TEST_SUITE_P(Scenes, DrawOrderTest, ::testing::ValuesIn(kDrawCases),
                         support::CaseName());

// The solving slide is drawn and shown in its own tick; the clear screen follows next tick.
TEST(DrawOrderTest, SolvingFrameShowsTheBoardThenTheClearScreen) {
  constexpr unsigned kSeed = 5;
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
  script.Dump("clear");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  Json state = dir.Dump("solved");
  ExpectFields(state, {{"scene", "2"}, {"resultRecorded", "0"}}, script.Where(solved));
  ExpectDrawLog(dir.Lines("solved.log"), ExpectedPlayFrame(state), script.Where(solved));
  ExpectDrawLog(dir.Lines("clear.log"), ExpectedClearFrame(dir.Dump("clear")), script.Where(clear));
}

}  // namespace
}  // namespace replay_test
