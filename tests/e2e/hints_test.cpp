// What SDL is asked before it starts, and the double-click time the game is told.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/support/case_name.h"

namespace {

using support::PrintTo;

// Checks the hints sdl::ChooseHints leaves in SDL and the milliseconds plat::GetDoubleClickTime
// derives from one. SDL keeps its hints for the whole process, so a test resets them before it
// sets its own; otherwise the result would depend on which test ran first. Unset hints read back
// as "<unset>", because a std::string cannot be built from null.
std::string Hint(const char* name) {
  const char* value = SDL_GetHint(name);
  return value != nullptr ? value : "<unset>";
}

TEST(Hints, FirstClickOnAnUnfocusedWindowReachesTheGame) {
  SDL_ResetHints();
  sdl::ChooseHints();
  EXPECT_EQ(Hint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH), "1");
  EXPECT_EQ(Hint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE), "0");
}

struct DoubleClickCase {
  const char* name;
  const char* hint;  // SDL_MOUSE_DOUBLE_CLICK_TIME, or null for none
  plat::UINT ms;
};

// Only "250" is taken over. The rest falls back to 500: "300ms" is not read as 300, and 999999 is
// not cut down to some maximum.
const DoubleClickCase kDoubleClickCases[] = {
    {"WindowsDefaultWithoutTheHint", nullptr, 500},
    {"ThePlayersOwn", "250", 250},
    {"NotANumber", "slow", 500},
    {"TrailingJunk", "300ms", 500},
    {"Zero", "0", 500},
    {"Negative", "-40", 500},
    {"Absurd", "999999", 500},
};

void PrintTo(const DoubleClickCase& c, std::ostream* os) { *os << c.name; }

class DoubleClickTime : public testing::TestWithParam<DoubleClickCase> {};

TEST_P(DoubleClickTime, FromSdlsHint) {
  const DoubleClickCase& c = GetParam();
  SDL_ResetHints();
  if (c.hint != nullptr) SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, c.hint);
  EXPECT_EQ(plat::GetDoubleClickTime(), c.ms);
  SDL_ResetHints();
}

INSTANTIATE_TEST_SUITE_P(Hints, DoubleClickTime, testing::ValuesIn(kDoubleClickCases),
                         support::CaseName());

}  // namespace
