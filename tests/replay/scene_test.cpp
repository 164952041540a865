// Scene transitions with their field resets, the seconds timer and the mascot cycle.
#include <gtest/gtest.h>

#include "tests/replay/game_script.h"
#include "tests/replay/harness.h"
#include "tests/support/case_name.h"

namespace replay_test {
namespace {

using support::PrintTo;

// Used both for the driver's start line and for RecomputeShuffle, so the expected board and gap
// can be worked out without reading them from the run.
constexpr unsigned kSeed = 777;

// In the solved board, each of the 16 cells holds its own index.
std::map<std::string, std::string> SolvedBoard() {
  std::map<std::string, std::string> fields;
  for (int i = 0; i < 16; ++i) fields["board." + std::to_string(i)] = std::to_string(i);
  return fields;
}

std::map<std::string, std::string> ShuffledBoard(const ShuffleWalk& walk) {
  std::map<std::string, std::string> fields;
  for (int i = 0; i < 16; ++i) fields["board." + std::to_string(i)] = std::to_string(walk.board[i]);
  return fields;
}

// On a duplicate key the value from a stays, because insert does not overwrite. The extra fields
// therefore cannot correct a board entry.
std::map<std::string, std::string> Merge(std::map<std::string, std::string> a,
                                         const std::map<std::string, std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

struct TransitionCase {
  const char* name;
  void (*build)(Script&);  // after "start kSeed"; ends with the frame to check
  // Receives the shuffle recomputed from kSeed. It is a function and not a fixed map because the
  // selected cell and the cursor depend on where that shuffle leaves the gap.
  std::map<std::string, std::string> (*expected)(const ShuffleWalk&);
};

// The cursor's pixel position follows from the gap cell: 48 for the first column or row and 80
// more for each further one, so column 3 gives 48 + 80 * 3 = 288.
const TransitionCase kTransitions[] = {
    {"TitleToPlayShufflesAndStartsTimer", [](Script& s) { AppendStartGame(s); },
     [](const ShuffleWalk& w) {
       return Merge(ShuffledBoard(w), {{"scene", "1"},
                                       {"shuffled", "1"},
                                       {"timerStarted", "1"},
                                       {"mascotsInitialized", "1"},
                                       {"elapsedSeconds", "0"},
                                       {"resultRecorded", "0"},
                                       {"selectedCol", std::to_string(w.gapCol)},
                                       {"selectedRow", std::to_string(w.gapRow)},
                                       {"cursor.x", std::to_string(48 + 80 * w.gapCol)},
                                       {"cursor.y", std::to_string(48 + 80 * w.gapRow)},
                                       {"buttons.a", "1"}});
     }},
    {"PauseYesReturnsToTitleWithResets",
     [](Script& s) {
       AppendStartGame(s);
       // 70 frames are enough for the timer to have counted a second, so the expected 0 shows a
       // real reset.
       s.Add("frames 70");
       AppendPauseAnswer(s, "yes");
     },
     [](const ShuffleWalk& w) {
       // The cursor goes back to 48, 48, but the selected cell keeps the gap of the abandoned
       // game. The frame count is not reset either: 1 frame to start, 70 of play and 1 for the
       // pause make 72.
       return Merge(SolvedBoard(), {{"scene", "0"},
                                    {"shuffled", "0"},
                                    {"timerStarted", "0"},
                                    {"mascotsInitialized", "0"},
                                    {"elapsedSeconds", "0"},
                                    {"resultRecorded", "0"},
                                    {"cursor.x", "48"},
                                    {"cursor.y", "48"},
                                    {"selectedCol", std::to_string(w.gapCol)},
                                    {"selectedRow", std::to_string(w.gapRow)},
                                    {"frameCount", "72"}});
     }},
    {"NextGameAfterPauseIsShuffledAfresh",
     [](Script& s) {
       AppendStartGame(s);
       AppendPauseAnswer(s, "yes");
       AppendStartGame(s);
     },
     [](const ShuffleWalk&) {
       // The walk passed in belongs to the first shuffle of the seed, so it is ignored and the
       // second board is not compared. The walker at 382 is where a first play frame puts it,
       // which shows that the mascots were set up again.
       return std::map<std::string, std::string>{{"scene", "1"},
                                                 {"shuffled", "1"},
                                                 {"timerStarted", "1"},
                                                 {"elapsedSeconds", "0"},
                                                 {"mascot.walkerX", "382"}};
     }},
    {"TitleAAndSInOneTickAskAtOnce",
     [](Script& s) {
       // Both keys go down before the first frame, so start, pause question and return to the
       // title have to fit into one tick. The frame count of 1 and the solved board confirm it.
       s.Add("answer yes");
       s.Add("down a s");
       s.Add("frames 1");
     },
     [](const ShuffleWalk&) {
       return Merge(SolvedBoard(), {{"scene", "0"},
                                    {"shuffled", "0"},
                                    {"timerStarted", "0"},
                                    {"frameCount", "1"},
                                    {"cursor.x", "48"},
                                    {"cursor.y", "48"}});
     }},
    {"HeldAOnTitleDoesNotStart",
     [](Script& s) {
       AppendStartGame(s);
       // A is pressed during play and stays down through the return to the title. The five frames
       // that follow must not take it for a new press.
       s.Add("down a");
       AppendPauseAnswer(s, "yes");
       s.Add("frames 5");
     },
     [](const ShuffleWalk&) {
       return std::map<std::string, std::string>{
           {"scene", "0"}, {"shuffled", "0"}, {"buttons.a", "3"}};
     }},
};

class TransitionTest : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(TransitionTest, FieldsAfterTheTransition) {
  const TransitionCase& c = GetParam();
  RunDir dir;
  Script script;
  script.Add("start " + std::to_string(kSeed));
  // The start line has to come before the case's own lines, so that the seed is in force when the
  // game shuffles.
  c.build(script);
  int dump = script.Dump("after");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ExpectFields(dir.Dump("after"), c.expected(RecomputeShuffle(kSeed)), script.Where(dump));
}

INSTANTIATE_TEST_SUITE_P(Scenes, TransitionTest, ::testing::ValuesIn(kTransitions),
                         support::CaseName());

// No to the pause box: the tick ends there, so only the input and the frame count move.
TEST(PauseTest, NoChangesNoGameField) {
  RunDir dir;
  Script script;
  AppendStartGame(script);
  // Play goes on for 40 frames with a key held, so the state compared is no longer that of a fresh
  // game.
  script.Add("down right");
  script.Add("frames 40");
  int before = script.Dump("before");
  script.Add("up right");
  AppendPauseAnswer(script, "no");
  int after = script.Dump("after");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "box 一時停止中 | タイトルに戻りますかか？\n");
  Json a = dir.Dump("before");
  Json b = dir.Dump("after");
  EXPECT_EQ(std::stoul(b["frameCount"]), std::stoul(a["frameCount"]) + 1) << script.Where(after);
  // Walks the fields of the first dump, so a field found only in the second would go unnoticed.
  // The button fields are left out because right is released and the pause key is pressed between
  // the dumps; rfind with position 0 matches them by prefix.
  for (auto& [key, value] : a) {
    if (key == "frameCount" || key == "clock" || key.rfind("buttons.", 0) == 0) continue;
    EXPECT_EQ(b[key], value) << key << " changed between " << script.Where(before) << " and "
                             << script.Where(after);
  }
}

struct TimerCase {
  const char* name;
  std::vector<std::string> lines;  // after the first play frame
  int seconds;
};

// At 16 ms a frame, 62 frames make 992 ms and 63 make 1008 ms, the first to complete a second.
// After a stall the timer adds one second however long it lasted, so a minute counts as 1 and two
// separate minutes as 2. This holds for idle time, inactivity and open boxes alike.
const TimerCase kTimerCases[] = {
    {"SixtyTwoFramesCountNothing", {"frames 62"}, SecondsAfterFrames(62)},
    {"SixtyThreeFramesCountOne", {"frames 63"}, SecondsAfterFrames(63)},
    {"SecondsRunSlowByTheFrameWait", {"frames 630"}, SecondsAfterFrames(630)},
    {"StallOfAMinuteAddsOne", {"frames 10", "idle 60000", "frames 1"}, 1},
    {"InactiveMinuteAddsOne", {"frames 10", "deactivate", "idle 60000", "activate", "frames 1"}, 1},
    {"PauseBoxOfAMinuteAddsOne",
     {"frames 10", "answer no 60000", "down s", "frames 1", "up s", "frames 1"},
     1},
    {"QuitBoxOfAMinuteAddsOne", {"frames 10", "answer no 60000", "escape", "frames 1"}, 1},
    {"TwoStallsAddTwo", {"idle 60000", "frames 1", "idle 60000", "frames 1"}, 2},
};

class TimerTest : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerTest, CountsWholeSeconds) {
  RunDir dir;
  Script script;
  AppendStartGame(script);
  for (const std::string& line : GetParam().lines) script.Add(line);
  int dump = script.Dump("timer");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ExpectFields(dir.Dump("timer"), {{"elapsedSeconds", std::to_string(GetParam().seconds)}},
               script.Where(dump));
}

INSTANTIATE_TEST_SUITE_P(Timer, TimerTest, ::testing::ValuesIn(kTimerCases), support::CaseName());

// The walker's whole cycle, from the first play frame to the start of the next cycle.
TEST(MascotTest, WalksTurnsRestsAndWalksBack) {
  RunDir dir;
  Script script;
  struct Check {
    std::string name;
    int line;
    std::map<std::string, std::string> fields;
  };
  // The script is complete before the driver runs, so the expected fields are collected here along
  // with their script positions and compared after the run.
  std::vector<Check> checks;
  auto check = [&](const std::string& name, const std::map<std::string, std::string>& fields) {
    std::map<std::string, std::string> prefixed;
    for (const auto& [key, value] : fields) prefixed["mascot." + key] = value;
    checks.push_back({name, script.Dump(name), prefixed});
  };
  // One second a frame: after a stall the timer counts exactly one.
  auto stalls = [&](int count) {
    for (int i = 0; i < count; ++i) {
      script.Add("idle 1000");
      script.Add("frames 1");
    }
  };
  AppendStartGame(script);
  check("first", {{"walkerX", "382"},
                  {"walkerRow", "6"},
                  {"walkerDx", "2"},
                  {"bounceCount", "0"},
                  {"walkerIcon", "0"},
                  {"watcherIcon", "3"},
                  {"resting", "0"}});
  // The walker moves 2 pixels a frame: 382 + 94 * 2 = 570, where it turns and changes row. The
  // next 95 frames bring it to 570 - 190 = 380, and another 95 back to 570.
  script.Add("frames 94");
  check("turn1", {{"walkerX", "570"},
                  {"walkerRow", "4"},
                  {"walkerDx", "-2"},
                  {"bounceCount", "1"},
                  {"rowStep", "2"}});
  script.Add("frames 95");
  check("turn2", {{"walkerX", "380"},
                  {"walkerRow", "6"},
                  {"walkerDx", "2"},
                  {"bounceCount", "2"},
                  {"rowStep", "-2"}});
  script.Add("frames 95");
  check("turn3", {{"walkerX", "570"}, {"walkerRow", "4"}, {"bounceCount", "3"}, {"resting", "0"}});
  // The third bounce does not start the rest itself; that takes one more frame, in which the
  // walker stays at 570.
  script.Add("frames 1");
  // 94 + 95 + 95 + 1 = 285 frames since the first play frame. The mark is the timer's value when
  // the rest begins, and the rest is measured from it.
  const int restMark = SecondsAfterFrames(285);
  check("rest", {{"walkerX", "570"},
                 {"walkerRow", "0"},
                 {"resting", "1"},
                 {"walkerIcon", "1"},
                 {"watcherIcon", "1"},
                 {"restMark", std::to_string(restMark)}});
  // Five seconds into the rest the icons are unchanged and the sixth switches them to 2. At ten
  // seconds the walker still rests; the eleventh sends it back, already moved to 568.
  stalls(5);
  check("restStill", {{"walkerIcon", "1"}, {"walkerRow", "0"}, {"walkerX", "570"}});
  stalls(1);
  check("restLate", {{"walkerIcon", "2"}, {"watcherIcon", "2"}, {"walkerRow", "0"}});
  stalls(4);
  check("restEnd", {{"walkerIcon", "2"}, {"walkerX", "570"}});
  stalls(1);
  check("back",
        {{"walkerIcon", "4"}, {"watcherIcon", "4"}, {"walkerRow", "4"}, {"walkerX", "568"}});
  // 568 - 93 * 2 = 382, one step short of the start. The resting flag stays 1 on the way back and
  // is cleared only on reaching 380, where the bounce count returns to 0 as well; the rest mark
  // keeps its old value.
  script.Add("frames 93");
  check("almost", {{"walkerX", "382"}, {"resting", "1"}});
  script.Add("frames 1");
  check("again", {{"walkerX", "380"},
                  {"walkerRow", "6"},
                  {"walkerDx", "2"},
                  {"rowStep", "-2"},
                  {"bounceCount", "0"},
                  {"walkerIcon", "0"},
                  {"watcherIcon", "3"},
                  {"resting", "0"},
                  {"restMark", std::to_string(restMark)}});
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  for (const Check& c : checks) ExpectFields(dir.Dump(c.name), c.fields, script.Where(c.line));
}

}  // namespace
}  // namespace replay_test
