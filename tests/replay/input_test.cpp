// Scripted keys and joystick as the game's poll sees them, read back as logical buttons.
#include <gtest/gtest.h>

#include "tests/replay/harness.h"
#include "tests/support/case_name.h"

namespace replay_test {
namespace {

using support::PrintTo;

struct InputCase {
  const char* name;
  std::vector<std::string> lines;  // before the checked frame
  // Expected state by button name, as the dump's text: 0 is idle, 1 newly pressed, 2 just released
  // and 3 still held. In KeysWithoutJoystick, up goes down for one frame and is released before
  // the next, so it reads 2, while s stays down across both and reads 3.
  std::map<std::string, std::string> buttons;
};

const InputCase kInputCases[] = {
    {"Button1IsA", {"joystick 32767 32767 1"}, {{"a", "1"}, {"s", "0"}}},
    {"Button2IsS", {"joystick 32767 32767 2"}, {{"a", "0"}, {"s", "1"}}},
    {"Buttons1And2TogetherAreNeither", {"joystick 32767 32767 3"}, {{"a", "0"}, {"s", "0"}}},
    {"Buttons3To6AreTheArrows", {"joystick 32767 32767 4"}, {{"up", "1"}, {"down", "0"}}},
    {"Button6IsRight", {"joystick 32767 32767 32"}, {{"right", "1"}, {"left", "0"}}},
    {"LowAxesAreLeftAndUp",
     {"joystick 15999 15999 0"},
     {{"left", "1"}, {"up", "1"}, {"right", "0"}}},
    {"HighAxesAreRightAndDown",
     {"joystick 48001 48001 0"},
     {{"right", "1"}, {"down", "1"}, {"up", "0"}}},
    {"ThresholdsThemselvesAreNothing",
     {"joystick 16000 48000 0"},
     {{"left", "0"}, {"right", "0"}, {"up", "0"}, {"down", "0"}}},
    {"KeyAndButtonTogetherPressOnce", {"joystick 32767 32767 1", "down a"}, {{"a", "1"}}},
    {"KeyWhileButtonHeldIsHeld", {"joystick 32767 32767 1", "frames 1", "down a"}, {{"a", "3"}}},
    {"KeysWithoutJoystick",
     {"down up s", "frames 1", "up up", "down left"},
     {{"up", "2"}, {"s", "3"}, {"left", "1"}}},
    // A key pressed and let go between two polls is one press at the next, then released.
    {"TapBetweenPollsIsAPress", {"down a", "up a"}, {{"a", "1"}}},
    {"TapIsReleasedAtTheNextPoll", {"down right", "up right", "frames 1"}, {{"right", "2"}}},
    {"TwoTapsAreOnePress", {"down h", "up h", "down h", "up h"}, {{"h", "1"}}},
    {"TapOfAHeldKeyStaysHeld", {"down z", "frames 1", "up z", "down z", "up z"}, {{"z", "3"}}},
    // The first failed query switches the joystick off for the rest of the run.
    {"UnpluggedAtStartStaysOff", {"frames 1", "joystick 32767 32767 1"}, {{"a", "0"}}},
};

class InputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputTest, LogicalButtonsAfterTheNextPoll) {
  RunDir dir;
  Script script;
  for (const std::string& line : GetParam().lines) script.Add(line);
  // This frame makes the poll under test. Input lines after a case's own "frames 1" take effect
  // only here, so the dump has to follow it.
  script.Add("frames 1");
  int dump = script.Dump("input");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::map<std::string, std::string> expected;
  // Only the buttons a case names are put in the map; {"a", "3"} becomes the field buttons.a with
  // the value 3.
  for (const auto& [button, state] : GetParam().buttons) expected["buttons." + button] = state;
  ExpectFields(dir.Dump("input"), expected, script.Where(dump));
}

INSTANTIATE_TEST_SUITE_P(Input, InputTest, ::testing::ValuesIn(kInputCases), support::CaseName());

}  // namespace
}  // namespace replay_test
