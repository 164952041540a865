// Button edge states, polled once per frame from the keyboard and the first joystick.
#pragma once

#include <cstdint>

#include "platform/platform.h"

enum ButtonState : std::int32_t {
  ButtonIdle = 0,
  ButtonPressed = 1,
  ButtonReleased = 2,
  ButtonHeld = 3,
};

// One logical button per polled key, in the key list's order: ButtonUp, ButtonDown, ...
enum LogicalButton : int {
#define KOBANZA_BUTTON(name, vk, scriptName, sdl) Button##name,
  KOBANZA_POLLED_KEYS(KOBANZA_BUTTON)
#undef KOBANZA_BUTTON
      kButtonCount,
};

enum JoystickCode : std::uint32_t {
  JoyButton1 = 1,
  JoyButton2 = 2,
  JoyUp = 4,
  JoyDown = 8,
  JoyLeft = 16,
  JoyRight = 32,
};

inline constexpr std::uint32_t kAxisLow = 16000;
inline constexpr std::uint32_t kAxisHigh = 48000;
inline constexpr int kKeyCount = kButtonCount;
inline constexpr int kJoystickInputCount = 6;

struct InputState {
  ButtonState keys[kKeyCount];                // the polled keys, in the key list's order
  ButtonState joystick[kJoystickInputCount];  // JoyUp, JoyDown, JoyLeft, JoyRight, 1, 2
  ButtonState buttons[kButtonCount];          // logical states; the scenes read only these
  std::uint32_t joystickError;
  std::int32_t clickPending;  // a click waits for the next poll, to count as A there
  // A key went down since the last poll: a tap between two polls is still a press there.
  std::int32_t keyTapped[kKeyCount];
};

// Written by PollInput; the scenes read only buttons.
extern InputState inputState;

// Once a frame tick, before the scene runs.
void PollInput();
// The poll of a frame the loop slept through: nothing was down at the last poll and no input
// came since, so every state only runs on as up; the platform is not asked.
void PollInputAtRest();
// True when no key, joystick input or click was down or pending at the last poll: the only
// input state in which the loop may sleep through frames.
bool InputAtRest();
// A polled key's first press (not a repeat) came as a message: the next poll sees the key
// down even if it is up again by then. Other keys are ignored.
void NoteKeyDown(int virtualKey);
// A click: the next poll reports A pressed, once, even with
// the A key or joystick button held; the poll after reports them again.
void PressAByClick();
ButtonState UpdateKeyButton(int virtualKey, ButtonState state);
ButtonState UpdateJoystickButton(JoystickCode code, ButtonState state);
bool QueryJoystick(JoystickCode code);
// Next edge state from the previous one and whether the source is down now.
ButtonState NextButtonState(ButtonState previous, bool down);
