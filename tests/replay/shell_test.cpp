// The application shell seen from outside: quitting, closing and activation.
#include <gtest/gtest.h>

#include "tests/replay/harness.h"
#include "tests/support/case_name.h"

namespace replay_test {
namespace {

using support::PrintTo;

// Everything but the clock, which the answer's delay moves on.
Json WithoutClock(Json dump) {
  // The dump is taken by value, so the caller's copy keeps its clock.
  dump.erase("clock");
  return dump;
}

TEST(ShellTest, EscapeThenNoChangesNothing) {
  RunDir dir;
  Script script;
  script.Add("down a");
  script.Add("frames 5");  // a game in progress, A held
  int before = script.Dump("before");
  // The answer is queued before the escape that opens the box and takes a virtual minute to
  // arrive.
  script.Add("answer no 60000");
  script.Add("escape");
  int after = script.Dump("after");
  script.Add("frames 1");
  int next = script.Dump("next");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "box ゲーム終了 | 終了しますか？\n");
  // The dumps are compared whole, so a field added later is covered without a change here.
  EXPECT_EQ(WithoutClock(dir.Dump("before")), WithoutClock(dir.Dump("after")))
      << script.Where(before) << " vs " << script.Where(after);
  // The game goes on from where it stood: one more frame, at most one more second.
  ExpectFields(dir.Dump("next"), {{"frameCount", "6"}, {"elapsedSeconds", "1"}, {"scene", "1"}},
               script.Where(next));
}

// Each escape needs its own answer: the first No must leave the program able to ask again. No
// frames follow the Yes, so the driver itself ends with 0.
TEST(ShellTest, EscapeAgainOpensTheBoxAgain) {
  RunDir dir;
  Script script;
  script.Add("frames 1");
  script.Add("answer no");
  script.Add("escape");
  script.Add("answer yes");
  script.Add("escape");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "box ゲーム終了 | 終了しますか？\nbox ゲーム終了 | 終了しますか？\nexit 0\n");
}

struct EndCase {
  const char* name;
  std::vector<std::string> lines;
  // The whole expected output. The exit line reports the program's own exit code, which is
  // separate from the driver's.
  std::string out;
};

// Closing the window ends the program without a question, active or not, while escape asks even
// when the window is inactive.
const EndCase kEndCases[] = {
    {"EscapeThenYes",
     {"frames 3", "answer yes", "escape"},
     "box ゲーム終了 | 終了しますか？\nexit 0\n"},
    {"CloseBoxAsksNothing", {"frames 3", "close"}, "exit 0\n"},
    {"CloseWhileInactive", {"deactivate", "close"}, "exit 0\n"},
    {"EscapeWhileInactiveStillAsks",
     {"deactivate", "answer yes", "escape"},
     "box ゲーム終了 | 終了しますか？\nexit 0\n"},
};

class ShellEndTest : public ::testing::TestWithParam<EndCase> {};

// Two codes are involved: the program ends with 0, seen in the output, and the driver then ends
// with 2 because the script asks for a frame after that. Should the program fail to end, the extra
// frame would run and the 2 would be missing.
TEST_P(ShellEndTest, EndsWithExitZero) {
  RunDir dir;
  Script script;
  for (const std::string& line : GetParam().lines) script.Add(line);
  script.Add("frames 1");  // no frame runs once the program has ended
  RunResult result = dir.Run(script);
  EXPECT_EQ(result.out, GetParam().out);
  EXPECT_EQ(result.exitCode, 2) << "frames after the end must be refused: " << result.err;
  EXPECT_NE(result.err.find("ended"), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Ends, ShellEndTest, ::testing::ValuesIn(kEndCases), support::CaseName());

TEST(ShellTest, NoFrameRunsUntilActivated) {
  RunDir dir;
  Script script;
  script.Add("show noactivate");
  script.Add("idle 5000");
  int inactive = script.Dump("inactive");
  // Taken before the activate line, while no frame has run yet.
  script.Add("shot inactive.bmp");
  script.Add("activate");
  script.Add("frames 2");
  int active = script.Dump("active");
  script.Add("deactivate");
  script.Add("idle 5000");
  int again = script.Dump("again");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ExpectFields(dir.Dump("inactive"), {{"frameCount", "0"}, {"appActive", "0"}},
               script.Where(inactive));
  // The 5000 ms of idling plus a single 16 ms wait give 5016, although two frames ran: the wait
  // falls between them.
  ExpectFields(dir.Dump("active"), {{"frameCount", "2"}, {"appActive", "1"}, {"clock", "5016"}},
               script.Where(active));
  // Another five idle seconds after deactivation must leave the count at 2.
  ExpectFields(dir.Dump("again"), {{"frameCount", "2"}, {"appActive", "0"}}, script.Where(again));
  // Nothing has been copied into the window: it shows only its white class brush.
  Picture shot;
  ASSERT_TRUE(ReadBmp24(dir.File("inactive.bmp"), shot));
  ASSERT_EQ(shot.width, 678);
  ASSERT_EQ(shot.height, 416);
  // ASSERT stops at the first pixel that is not white; EXPECT could report up to 678 * 416 =
  // 282048 failures.
  for (std::uint32_t pixel : shot.pixels) {
    ASSERT_EQ(pixel, 0xFFFFFFu) << "the window was drawn before activation";
  }
}

}  // namespace
}  // namespace replay_test
