// The replay script's lines turned into commands, checked before the game starts.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace script {

enum class CommandKind {
  Start,
  ShowNoActivate,
  Down,
  Up,
  Frames,
  Activate,
  Deactivate,
  Idle,
  Escape,
  Close,
  Click,
  Answer,
  Joystick,
  Date,
  Dump,
  Shot,
  DrawLog,
};

struct Command {
  CommandKind kind;
  int line;
  std::uint32_t value;        // start and idle ms, frame count, answer delay
  int answer;                 // IDYES, IDNO or IDOK
  std::vector<int> keys;      // virtual-key codes of down and up
  bool joystickPresent;       // joystick: false for "none"
  std::uint32_t joystick[3];  // x, y, buttons
  int point[2];               // click: client x, y
  std::string path;           // dump, shot, drawlog
  std::int64_t calendar;      // date: ms since 1970-01-01 00:00:00
};

// A script failure; line 0 means no line in particular.
struct ScriptError : std::runtime_error {
  ScriptError(int line, const std::string& message) : std::runtime_error(message), line(line) {}
  int line;
};

// Throws ScriptError naming the first bad line.
std::vector<Command> ParseScript(const std::string& text);

}  // namespace script
