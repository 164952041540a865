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

// Checks what sdl::ChooseSdlSettings and sdl::ChooseDriverSettings leave behind, and how
// plat::GetDoubleClickTime reads the player's setting. Results are read back through SDL_GetHint
// or, for the Wayland app id, from the environment. Both stores outlive a test, so the tests put
// their inputs in place before the call and clear them afterwards.
std::string Setting(const char* name) {
  const char* value = SDL_GetHint(name);
  return value != nullptr ? value : "<unset>";
}

struct DriverCase {
  const char* name;
  const char* waylandDisplay;  // null: unset
  const char* videoDriver;     // the player's SDL_VIDEODRIVER, null: unset
  const char* setting;         // what SDL reads for its driver order
};

// With no driver named by the player, WAYLAND_DISPLAY decides: a non-empty value gives
// "wayland,x11", an empty or unset one "x11". A named driver stands alone, with no fallback added.
const DriverCase kDriverCases[] = {
    {"WaylandSessionPrefersWayland", "wayland-0", nullptr, "wayland,x11"},
    {"X11SessionTriesOnlyX11", nullptr, nullptr, "x11"},
    {"EmptyWaylandDisplayIsNoSession", "", nullptr, "x11"},
    {"ThePlayersChoiceHolds", "wayland-0", "x11", "x11"},
    {"EvenADriverThatShowsNothing", nullptr, "dummy", "dummy"},
};

void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.name; }

class DriverOrder : public testing::TestWithParam<DriverCase> {};

void SetOrUnset(const char* name, const char* value) {
  if (value != nullptr) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

TEST_P(DriverOrder, FromTheSession) {
  const DriverCase& c = GetParam();
  // Copied into a string because the setenv or unsetenv that follows may invalidate the pointer
  // getenv returned.
  const std::string savedWayland =
      std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
  SetOrUnset("WAYLAND_DISPLAY", c.waylandDisplay);
  SetOrUnset("SDL_VIDEODRIVER", c.videoDriver);
  // Comes after the environment is set: SDL_HINT_VIDEODRIVER is itself the name SDL_VIDEODRIVER,
  // so SDL reads the player's variable as the value of this hint.
  SDL_ResetHints();
  sdl::ChooseSdlSettings();
  EXPECT_EQ(Setting(SDL_HINT_VIDEODRIVER), c.setting);
  unsetenv("SDL_VIDEODRIVER");
  // The session's own display name goes back, as later tests in this process may look at it.
  SetOrUnset("WAYLAND_DISPLAY", savedWayland.empty() ? nullptr : savedWayland.c_str());
  SDL_ResetHints();
}

INSTANTIATE_TEST_SUITE_P(SdlSettings, DriverOrder, testing::ValuesIn(kDriverCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The GL-backed surface only where SDL has no other.
TEST(SdlSettings, PlainSurfaceWhereverThereIsOne) {
  // "0" turns SDL's accelerated framebuffer off. For wayland the hint has to stay untouched, which
  // Setting shows as "<unset>".
  const struct {
    const char* driver;
    const char* setting;
  } cases[] = {{"wayland", "<unset>"}, {"x11", "0"}, {"offscreen", "0"}, {"dummy", "0"}};
  for (const auto& c : cases) {
    // Without a reset in each round, the "0" of one driver would still be there when the next is
    // checked.
    SDL_ResetHints();
    sdl::ChooseDriverSettings(c.driver);
    EXPECT_EQ(Setting(SDL_HINT_FRAMEBUFFER_ACCELERATION), c.setting) << c.driver;
  }
  SDL_ResetHints();
}

// The app id a compositor matches with the desktop entry; a player's own is kept.
TEST(SdlSettings, WaylandAppIdIsTheDesktopEntrys) {
  // Starts with no value, so the first call has to supply the default; the second call then finds
  // "mine" and must not overwrite it.
  unsetenv("SDL_VIDEO_WAYLAND_WMCLASS");
  sdl::ChooseSdlSettings();
  EXPECT_STREQ(std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"), "io.github.kobanza.Kobanza");
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "mine", 1);
  sdl::ChooseSdlSettings();
  EXPECT_STREQ(std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"), "mine");
  unsetenv("SDL_VIDEO_WAYLAND_WMCLASS");
  SDL_ResetHints();
}

TEST(SdlSettings, FirstClickOnAnUnfocusedWindowReachesTheGame) {
  SDL_ResetHints();
  sdl::ChooseSdlSettings();
  EXPECT_EQ(Setting(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH), "1");
  EXPECT_EQ(Setting(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE), "0");
}

struct DoubleClickCase {
  const char* name;
  const char* setting;  // SDL_MOUSE_DOUBLE_CLICK_TIME, or null for none
  plat::UINT ms;
};

// A value counts only if the whole string is a number in range. "300ms" gives 500, not 300, and
// zero, negative and huge values give 500 as well.
const DoubleClickCase kDoubleClickCases[] = {
    {"WindowsDefaultWithoutTheSetting", nullptr, 500},
    {"ThePlayersOwn", "250", 250},
    {"NotANumber", "slow", 500},
    {"TrailingJunk", "300ms", 500},
    {"Zero", "0", 500},
    {"Negative", "-40", 500},
    {"Absurd", "999999", 500},
};

void PrintTo(const DoubleClickCase& c, std::ostream* os) { *os << c.name; }

class DoubleClickTime : public testing::TestWithParam<DoubleClickCase> {};

TEST_P(DoubleClickTime, FromSdlsSetting) {
  const DoubleClickCase& c = GetParam();
  SDL_ResetHints();
  // Without a value the hint stays as the reset left it, which is the case that shows the default.
  if (c.setting != nullptr) SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, c.setting);
  EXPECT_EQ(plat::GetDoubleClickTime(), c.ms);
  SDL_ResetHints();
}

INSTANTIATE_TEST_SUITE_P(SdlSettings, DoubleClickTime, testing::ValuesIn(kDoubleClickCases),
                         support::CaseName());

}  // namespace
