// Polling of the seven keys and the first joystick into edge states of the logical buttons,
// with a click counting as one press of A.
#include "input/input.h"

#include "platform/platform.h"

InputState inputState = {};

namespace {

#define KOBANZA_KEY_CODE(name, vk, scriptName, sdl) vk,
constexpr int kKeyCodes[kKeyCount] = {KOBANZA_POLLED_KEYS(KOBANZA_KEY_CODE)};
#undef KOBANZA_KEY_CODE
constexpr JoystickCode kJoystickCodes[kJoystickInputCount] = {JoyUp,    JoyDown,    JoyLeft,
                                                              JoyRight, JoyButton1, JoyButton2};
constexpr plat::DWORD kJoystickFlags =
    plat::JOY_RETURNX | plat::JOY_RETURNY | plat::JOY_RETURNBUTTONS;
static_assert(kJoystickFlags == 0x83);

// The joystick input (index into kJoystickCodes) that also works a button, or -1: a key added to
// the list has none until it is given one here.
int JoystickFor(LogicalButton button) {
  switch (button) {
    case ButtonUp:
      return 0;
    case ButtonDown:
      return 1;
    case ButtonLeft:
      return 2;
    case ButtonRight:
      return 3;
    case ButtonA:
      return 4;
    case ButtonS:
      return 5;
    default:
      return -1;
  }
}

bool JoystickActive(JoystickCode code, const plat::JOYINFOEX& info) {
  if (info.dwButtons == code) return true;
  switch (code) {
    case JoyLeft:
      return info.dwXpos < kAxisLow;
    case JoyRight:
      return info.dwXpos > kAxisHigh;
    case JoyUp:
      return info.dwYpos < kAxisLow;
    case JoyDown:
      return info.dwYpos > kAxisHigh;
    default:
      return false;
  }
}

}  // namespace

ButtonState NextButtonState(ButtonState previous, bool down) {
  // Bit 0: down now; bit 1: down at the previous poll.
  const int wasDown = previous & 1;
  return static_cast<ButtonState>((wasDown << 1) | (down ? 1 : 0));
}

ButtonState UpdateKeyButton(int virtualKey, ButtonState state) {
  const bool down = (plat::GetAsyncKeyState(virtualKey) & 0xFF00) != 0;
  return NextButtonState(state, down);
}

bool QueryJoystick(JoystickCode code) {
  // The first failure switches the joystick off for the rest of the run.
  if (inputState.joystickError != plat::JOYERR_NOERROR) return false;
  plat::JOYINFOEX info = {};
  info.dwSize = sizeof(info);
  info.dwFlags = kJoystickFlags;
  inputState.joystickError = plat::joyGetPosEx(plat::JOYSTICKID1, &info);
  if (inputState.joystickError != plat::JOYERR_NOERROR) return false;
  return JoystickActive(code, info);
}

ButtonState UpdateJoystickButton(JoystickCode code, ButtonState state) {
  return NextButtonState(state, QueryJoystick(code));
}

namespace {

void CombineButtons() {
  // The OR of two edge states is the edge state of "either source is down".
  for (int b = 0; b < kButtonCount; ++b) {
    const int j = JoystickFor(static_cast<LogicalButton>(b));
    const int joystick = j < 0 ? ButtonIdle : inputState.joystick[j];
    inputState.buttons[b] = static_cast<ButtonState>(inputState.keys[b] | joystick);
  }
}

}  // namespace

void PollInputAtRest() {
  for (ButtonState& key : inputState.keys) key = NextButtonState(key, false);
  for (std::int32_t& tapped : inputState.keyTapped) tapped = 0;
  for (ButtonState& input : inputState.joystick) input = NextButtonState(input, false);
  CombineButtons();
  inputState.clickPending = 0;
}

bool InputAtRest() {
  for (ButtonState key : inputState.keys)
    if (key != ButtonIdle) return false;
  for (ButtonState input : inputState.joystick)
    if (input != ButtonIdle) return false;
  for (std::int32_t tapped : inputState.keyTapped)
    if (tapped) return false;
  return inputState.clickPending == 0;
}

void PollInput() {
  for (int i = 0; i < kKeyCount; ++i) {
    const ButtonState previous = inputState.keys[i];
    inputState.keys[i] = UpdateKeyButton(kKeyCodes[i], previous);
    // Tapped and let go before this poll: down for this poll, up at the next.
    if (inputState.keyTapped[i]) inputState.keys[i] = NextButtonState(previous, true);
    inputState.keyTapped[i] = 0;
  }
  for (int i = 0; i < kJoystickInputCount; ++i) {
    inputState.joystick[i] = UpdateJoystickButton(kJoystickCodes[i], inputState.joystick[i]);
  }
  CombineButtons();
  // Several clicks between two polls are one press, as two presses of a key would be.
  if (inputState.clickPending) inputState.buttons[ButtonA] = ButtonPressed;
  inputState.clickPending = 0;
}

void NoteKeyDown(int virtualKey) {
  for (int i = 0; i < kKeyCount; ++i) {
    if (kKeyCodes[i] == virtualKey) inputState.keyTapped[i] = 1;
  }
}

void PressAByClick() { inputState.clickPending = 1; }
