// The scripted world behind the clock, key, joystick and message-box operations.
#include "platform/script/script_world.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "platform/posix/posix.h"
#include "platform/raster/raster.h"
#include "platform/script/script.h"
#include "platform/script/script_parse.h"

namespace script {
namespace {

struct Answer {
  int id;
  plat::DWORD delayMs;
  int line;
};

struct World {
  plat::DWORD clock;
  CalendarMs calendarSet;  // the calendar's time when it was set,
  plat::DWORD clockAtSet;  // and the clock's then
  bool keyDown[256];
  bool joystickPresent;
  std::uint32_t joystickX;
  std::uint32_t joystickY;
  std::uint32_t joystickButtons;
  std::deque<Answer> answers;
};

World world;

constexpr plat::MMRESULT kTimerNoCando = 97;
constexpr plat::UINT kBoxButtonsMask = 0x0F;

const char* AnswerName(int id) {
  if (id == plat::IDYES) return "yes";
  if (id == plat::IDNO) return "no";
  return "ok";
}

bool AnswerFits(int id, plat::UINT type) {
  plat::UINT buttons = type & kBoxButtonsMask;
  if (buttons == plat::MB_OK) return id == plat::IDOK;
  if (buttons == plat::MB_YESNO) return id == plat::IDYES || id == plat::IDNO;
  return false;
}

// A box of several lines is still one line of output, its breaks written as "\n".
std::string OneLine(const std::string& text) {
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      line += "\\n";
    } else if (c != '\r') {
      line += c;
    }
  }
  return line;
}

std::string Utf8(const char* text) {
  if (text == nullptr) return "";
  return posix::Cp932ToUtf8(text, static_cast<int>(std::strlen(text)));
}

}  // namespace

void ResetWorld(plat::DWORD startMs) {
  world.clock = startMs;
  SetCalendar(kDefaultCalendar);
  std::memset(world.keyDown, 0, sizeof world.keyDown);
  world.joystickPresent = false;
  world.joystickX = world.joystickY = world.joystickButtons = 0;
  world.answers.clear();
}

void AdvanceClock(plat::DWORD ms) { world.clock += ms; }

void SetCalendar(CalendarMs now) {
  world.calendarSet = now;
  world.clockAtSet = world.clock;
}

void SetKey(int virtualKey, bool down) {
  if (virtualKey >= 0 && virtualKey < 256) world.keyDown[virtualKey] = down;
}

void SetJoystick(bool present, std::uint32_t x, std::uint32_t y, std::uint32_t buttons) {
  world.joystickPresent = present;
  world.joystickX = x;
  world.joystickY = y;
  world.joystickButtons = buttons;
}

void QueueAnswer(int answer, plat::DWORD delayMs, int line) {
  world.answers.push_back({answer, delayMs, line});
}

plat::DWORD Clock() { return world.clock; }

}  // namespace script

namespace plat {

DWORD timeGetTime() { return script::world.clock; }

// The date set plus the virtual time since; the unsigned difference holds across the clock's wrap.
void GetLocalTime(SYSTEMTIME* out) {
  if (out == nullptr) return;
  const DWORD elapsed = script::world.clock - script::world.clockAtSet;
  script::ToSystemTime(script::world.calendarSet + elapsed, out);
}

// The virtual clock always counts whole milliseconds; only a period of 0 is refused.
MMRESULT timeBeginPeriod(UINT period) {
  return period == 0 ? script::kTimerNoCando : TIMERR_NOERROR;
}
MMRESULT timeEndPeriod(UINT period) { return period == 0 ? script::kTimerNoCando : TIMERR_NOERROR; }

SHORT GetAsyncKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey >= 256 || !script::world.keyDown[virtualKey]) return 0;
  return static_cast<SHORT>(0x8000);
}

// Windows' default, so a replay's clicks are timed as on a desktop left as installed.
UINT GetDoubleClickTime() { return 500; }

MMRESULT joyGetPosEx(UINT joystick, JOYINFOEX* info) {
  if (info == nullptr || info->dwSize != sizeof(JOYINFOEX)) return JOYERR_PARMS;
  if (joystick != JOYSTICKID1 || !script::world.joystickPresent) return JOYERR_UNPLUGGED;
  if (info->dwFlags & JOY_RETURNX) info->dwXpos = script::world.joystickX;
  if (info->dwFlags & JOY_RETURNY) info->dwYpos = script::world.joystickY;
  if (info->dwFlags & JOY_RETURNBUTTONS) info->dwButtons = script::world.joystickButtons;
  return JOYERR_NOERROR;
}

// The box is announced on stdout, then answered at once from the script's queue; the answer's
// delay is the time the player took, so the clock moves on while the game stands still.
int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  std::string caption8 = script::Utf8(caption);
  // A real box lies over the window's picture: the frame after it is drawn whole.
  if (HWND window = raster::CurrentWindow()) raster::InvalidateWindow(window);
  std::printf("box %s | %s\n", caption8.c_str(), script::OneLine(script::Utf8(text)).c_str());
  std::fflush(stdout);
  if (script::world.answers.empty()) script::ReadUntilAnswer(caption8);
  script::Answer answer = script::world.answers.front();
  script::world.answers.pop_front();
  if (!script::AnswerFits(answer.id, type)) {
    throw script::ScriptError(answer.line, std::string("answer ") + script::AnswerName(answer.id) +
                                               " does not fit the buttons of box '" + caption8 +
                                               "'");
  }
  script::world.clock += answer.delayMs;
  return answer.id;
}

}  // namespace plat
