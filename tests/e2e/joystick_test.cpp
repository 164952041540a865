// joyGetPosEx on SDL's virtual joystick: axis ranges, button bits, and the failure results.
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/support/case_name.h"

namespace {

using support::PrintTo;

class Joystick : public testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without the
    // joystick subsystem.
    ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    // With joystick events ignored, SDL refreshes joystick state only on an explicit update. The
    // tests make no such call, so joyGetPosEx has to pick up the values set on the pad by itself.
    SDL_JoystickEventState(SDL_IGNORE);
  }
  void TearDown() override {
    // Runs while SDL is still up, because joystick handles do not outlive SDL_Quit.
    sdl::CloseJoystick();
    SDL_Quit();
  }

  // A pad with two axes and six buttons, opened so that the test can move it.
  SDL_Joystick* Attach() {
    // The arguments after the type are two axes, six buttons and no hats. On failure the index is
    // negative, the open below gives null, and the callers that move the pad stop at their own
    // null check.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 6, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    return SDL_JoystickOpen(index);
  }

  // Sets dwSize because a wrong size is refused with JOYERR_PARMS, and asks for both axes and the
  // buttons. The result code comes back through the pointer so that the filled structure can be
  // the return value.
  static plat::JOYINFOEX Query(plat::MMRESULT* result) {
    plat::JOYINFOEX info = {};
    info.dwSize = sizeof(info);
    info.dwFlags = plat::JOY_RETURNX | plat::JOY_RETURNY | plat::JOY_RETURNBUTTONS;
    *result = plat::joyGetPosEx(plat::JOYSTICKID1, &info);
    return info;
  }
};

struct AxisCase {
  const char* name;
  Sint16 sdlX;
  Sint16 sdlY;
  plat::DWORD x;
  plat::DWORD y;
};

void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }

// Each expected value is SDL's plus 32768, which moves -32768..32767 onto 0..65535: -16768 becomes
// 16000 and 15232 becomes 48000.
const AxisCase kAxisCases[] = {
    {"Centre", 0, 0, 32768, 32768},
    {"TopLeft", -32768, -32768, 0, 0},
    {"BottomRight", 32767, 32767, 65535, 65535},
    {"JustInsideTheGameThresholds", -16768, 15232, 16000, 48000},
};

// Joystick already derives from testing::Test, so only the parameter interface is added here;
// SetUp and TearDown still run around each case.
class JoystickAxes : public Joystick, public testing::WithParamInterface<AxisCase> {};

TEST_P(JoystickAxes, MapToTheWin32Range) {
  const AxisCase& c = GetParam();
  SDL_Joystick* stick = Attach();
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualAxis(stick, 0, c.sdlX);
  SDL_JoystickSetVirtualAxis(stick, 1, c.sdlY);
  plat::MMRESULT result;
  const plat::JOYINFOEX info = Query(&result);
  EXPECT_EQ(result, plat::JOYERR_NOERROR);
  EXPECT_EQ(info.dwXpos, c.x);
  EXPECT_EQ(info.dwYpos, c.y);
}

INSTANTIATE_TEST_SUITE_P(Axes, JoystickAxes, testing::ValuesIn(kAxisCases), support::CaseName());

TEST_F(Joystick, OneBitPerButtonFromBitZero) {
  SDL_Joystick* stick = Attach();
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualButton(stick, 0, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(stick, 2, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(stick, 5, SDL_PRESSED);
  plat::MMRESULT result;
  plat::JOYINFOEX info = Query(&result);
  EXPECT_EQ(result, plat::JOYERR_NOERROR);
  // Buttons 0, 2 and 5 give 1 + 4 + 32 = 37.
  EXPECT_EQ(info.dwButtons, 0b100101u);
  // Three is the number of buttons held, neither the highest index (5) nor the pad's six.
  EXPECT_EQ(info.dwButtonNumber, 3u);

  SDL_JoystickSetVirtualButton(stick, 0, SDL_RELEASED);
  SDL_JoystickSetVirtualButton(stick, 2, SDL_RELEASED);
  // A second query must show the present state: the released buttons lose their bits and only bit
  // 5 (32) stays.
  info = Query(&result);
  EXPECT_EQ(info.dwButtons, 0b100000u);
}

TEST_F(Joystick, NoneAttachedIsUnplugged) {
  plat::MMRESULT result;
  Query(&result);
  EXPECT_EQ(result, plat::JOYERR_UNPLUGGED);
}

TEST_F(Joystick, DetachedAfterUseIsUnplugged) {
  SDL_Joystick* stick = Attach();
  ASSERT_NE(stick, nullptr);
  plat::MMRESULT result;
  // This first query has to succeed, so that the later one tests a pad lost after use and not one
  // that was never found.
  Query(&result);
  ASSERT_EQ(result, plat::JOYERR_NOERROR);
  SDL_JoystickClose(stick);
  // Takes a device index, not a handle; the pad just attached is expected at index 0.
  SDL_JoystickDetachVirtual(0);
  Query(&result);
  EXPECT_EQ(result, plat::JOYERR_UNPLUGGED);
}

TEST_F(Joystick, BadArgumentsAreRefused) {
  // A pad is present so that the refusals below come from the arguments and not from a missing
  // joystick.
  Attach();
  plat::JOYINFOEX info = {};
  info.dwSize = sizeof(info);
  EXPECT_EQ(plat::joyGetPosEx(1, &info), plat::JOYERR_PARMS);
  EXPECT_EQ(plat::joyGetPosEx(plat::JOYSTICKID1, nullptr), plat::JOYERR_PARMS);
  info.dwSize = sizeof(info) - 4;
  EXPECT_EQ(plat::joyGetPosEx(plat::JOYSTICKID1, &info), plat::JOYERR_PARMS);
}

TEST_F(Joystick, OnlyTheAskedFieldsAreWritten) {
  SDL_Joystick* stick = Attach();
  ASSERT_NE(stick, nullptr);
  // Y is pushed to its end so that an unasked write would show: dwYpos would turn from 12345 into
  // 65535. X stays centred and reads 32768.
  SDL_JoystickSetVirtualAxis(stick, 1, 32767);
  plat::JOYINFOEX info = {};
  info.dwSize = sizeof(info);
  info.dwFlags = plat::JOY_RETURNX;
  info.dwYpos = 12345;
  info.dwButtons = 777;
  EXPECT_EQ(plat::joyGetPosEx(plat::JOYSTICKID1, &info), plat::JOYERR_NOERROR);
  EXPECT_EQ(info.dwXpos, 32768u);
  EXPECT_EQ(info.dwYpos, 12345u);
  EXPECT_EQ(info.dwButtons, 777u);
}

}  // namespace
