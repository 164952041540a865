// The key table, the keyboard from SDL's key state, and the first joystick read on demand.
#include <cstdlib>

#include "platform/sdl/sdl_backend.h"

namespace {

constexpr plat::UINT kDefaultDoubleClickMs = 500;

struct PolledKey {
  int virtualKey;
  SDL_Scancode scancode;
};

#define KOBANZA_SDL_KEY(name, vk, scriptName, sdlName) {vk, SDL_SCANCODE_##sdlName},
constexpr PolledKey kKeys[] = {KOBANZA_KEYS(KOBANZA_SDL_KEY)};
#undef KOBANZA_SDL_KEY

SDL_Joystick* joystick = nullptr;

// SDL axes run -32768..32767; Win32's default range is 0..65535 with the centre near 32767.
plat::DWORD AxisPosition(SDL_Joystick* stick, int axis) {
  if (axis >= SDL_JoystickNumAxes(stick)) return 32767;
  return static_cast<plat::DWORD>(SDL_JoystickGetAxis(stick, axis) + 32768);
}

SDL_Joystick* FirstJoystick() {
  if (joystick != nullptr && !SDL_JoystickGetAttached(joystick)) {
    SDL_JoystickClose(joystick);
    joystick = nullptr;
  }
  if (joystick == nullptr && SDL_NumJoysticks() > 0) joystick = SDL_JoystickOpen(0);
  return joystick;
}

}  // namespace

namespace sdl {

int VirtualKeyOf(SDL_Scancode scancode) {
  for (const PolledKey& key : kKeys) {
    if (key.scancode == scancode) return key.virtualKey;
  }
  return 0;
}

SDL_Scancode ScancodeOf(int virtualKey) {
  for (const PolledKey& key : kKeys) {
    if (key.virtualKey == virtualKey) return key.scancode;
  }
  return SDL_SCANCODE_UNKNOWN;
}

bool JoystickOpen() { return joystick != nullptr; }

void CloseJoystick() {
  if (joystick != nullptr) SDL_JoystickClose(joystick);
  joystick = nullptr;
}

}  // namespace sdl

namespace plat {

// The state as of the last event pump, which the loop runs just before every frame.
SHORT GetAsyncKeyState(int virtualKey) {
  const SDL_Scancode scancode = sdl::ScancodeOf(virtualKey);
  if (scancode == SDL_SCANCODE_UNKNOWN) return 0;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  const bool down = scancode < count && state[scancode] != 0;
  return down ? static_cast<SHORT>(0x8000) : SHORT{0};
}

MMRESULT joyGetPosEx(UINT id, JOYINFOEX* info) {
  if (id != JOYSTICKID1 || info == nullptr || info->dwSize != sizeof(JOYINFOEX)) {
    return JOYERR_PARMS;
  }
  // Read the device now, whether or not its events are on.
  SDL_JoystickUpdate();
  SDL_Joystick* stick = FirstJoystick();
  if (stick == nullptr) return JOYERR_UNPLUGGED;
  if (info->dwFlags & JOY_RETURNX) info->dwXpos = AxisPosition(stick, 0);
  if (info->dwFlags & JOY_RETURNY) info->dwYpos = AxisPosition(stick, 1);
  if (info->dwFlags & JOY_RETURNBUTTONS) {
    DWORD buttons = 0;
    DWORD pressed = 0;
    const int count = SDL_JoystickNumButtons(stick);
    for (int i = 0; i < count && i < 32; ++i) {
      if (SDL_JoystickGetButton(stick, i)) {
        buttons |= DWORD{1} << i;
        ++pressed;
      }
    }
    info->dwButtons = buttons;
    info->dwButtonNumber = pressed;
  }
  return JOYERR_NOERROR;
}

// X11 and Wayland keep no double-click time of their own; SDL counts its clicks with its own
// setting, 500 ms (Windows' default) unless the player set SDL_MOUSE_DOUBLE_CLICK_TIME.
UINT GetDoubleClickTime() {
  const char* setting = SDL_GetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME);
  if (setting != nullptr) {
    char* end = nullptr;
    const long ms = std::strtol(setting, &end, 10);
    if (end != setting && *end == '\0' && ms > 0 && ms <= 5000) return static_cast<UINT>(ms);
  }
  return kDefaultDoubleClickMs;
}

}  // namespace plat
