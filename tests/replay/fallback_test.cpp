// The moments the frame record cannot compare with the frame before (a box over the window, a
// scene changing, the application coming back) give the full redraw's picture, in the frame
// itself and in the one after.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/replay/game_script.h"
#include "tests/replay/harness.h"
#include "tests/support/case_name.h"

namespace replay_test {
namespace {

using support::PrintTo;

constexpr unsigned kSeed = 4242;

struct FallbackCase {
  const char* name;
  // Appends the lines that lead to the moment; shots follow it.
  std::function<void(Script&)> lead;
};

void StartPlaying(Script& script) {
  script.Add("frames 5");
  AppendStartGame(script);
  script.Add("frames 30");
}

const FallbackCase kCases[] = {
    {"PauseBoxAnsweredNo",
     [](Script& s) {
       StartPlaying(s);
       AppendPauseAnswer(s, "no");
     }},
    {"PauseBoxAnsweredYesBackToTheTitle",
     [](Script& s) {
       StartPlaying(s);
       AppendPauseAnswer(s, "yes");
     }},
    {"QuitBoxAnsweredNo",
     [](Script& s) {
       StartPlaying(s);
       s.Add("answer no 700");
       s.Add("escape");
     }},
    {"ResetBoxesOnTheTitle",
     [](Script& s) {
       s.Add("frames 3");
       AppendReset(s);
     }},
    {"TitleToPlay",
     [](Script& s) {
       s.Add("frames 5");
       AppendStartGame(s);
     }},
    {"PlayToClear",
     [](Script& s) {
       StartPlaying(s);
       AppendUndoWalk(s, RecomputeShuffle(kSeed));
     }},
    {"ClearToTitle",
     [](Script& s) {
       StartPlaying(s);
       AppendUndoWalk(s, RecomputeShuffle(kSeed));
       s.Add("frames 20");
       AppendStartGame(s);  // A on the clear screen
     }},
    {"DeactivatedAndBack",
     [](Script& s) {
       StartPlaying(s);
       s.Add("deactivate");
       s.Add("idle 4000");
       s.Add("activate");
     }},
};

class FallbackTest : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(FallbackTest, SamePictureAsTheFullRedraw) {
  Script script;
  script.Add("start " + std::to_string(kSeed));
  GetParam().lead(script);
  const int now = script.Add("shot now.bmp");
  script.Add("frames 1");
  const int after = script.Add("shot after.bmp");
  script.Add("frames 25");
  const int later = script.Add("shot later.bmp");
  RunDir damage, full;
  for (RunDir* dir : {&damage, &full}) ASSERT_TRUE(dir->CopyArtwork()) << "build the artwork first";
  const RunResult a = damage.Run(script);
  const RunResult b = full.Run(script, {"KOBANZA_FULL_REDRAW=1"});
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  for (const auto& [line, name] :
       {std::pair{now, "now.bmp"}, {after, "after.bmp"}, {later, "later.bmp"}}) {
    Picture mine, reference;
    ASSERT_TRUE(ReadBmp24(damage.File(name), mine)) << script.Where(line);
    ASSERT_TRUE(ReadBmp24(full.File(name), reference)) << script.Where(line);
    EXPECT_EQ(mine.pixels, reference.pixels) << script.Where(line);
  }
}

INSTANTIATE_TEST_SUITE_P(Moments, FallbackTest, ::testing::ValuesIn(kCases), support::CaseName());

}  // namespace
}  // namespace replay_test
