// The replay script's lines turned into commands, checked before the game starts.
#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace script {

enum class CommandKind {
  Start,
  ShowNoActivate,
  Lang,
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
  std::string path;           // dump, shot, drawlog; lang: the language's code
  std::int64_t calendar;      // date: ms since 1970-01-01 00:00:00
};

// A script failure; line 0 means no line in particular.
struct ScriptError : std::runtime_error {
  ScriptError(int line, const std::string& message) : std::runtime_error(message), line(line) {}
  int line;
};

// Scripts are read as a stream, a line at a time, so a script of any length costs the same
// memory; a longer line is refused.
inline constexpr std::size_t kMaxLineLength = 4096;

// What the run must know before the game starts, from the script's first lines and from
// whether any line asks for a draw log.
struct ScriptHeader {
  std::uint32_t startMs = 0;
  bool noActivate = false;
  std::string language;  // lang: the code a catalogue is named by; empty for the game's own
  int languageLine = 0;
  bool drawLog = false;
};

// Reads the next command, past blank and comment lines; false at the end. *line counts the
// lines read so far. Throws ScriptError naming the bad line.
bool ReadCommand(std::FILE* in, int* line, Command* out);

// Reads the whole script once, checking every line and the order of the first lines, and
// leaves the stream at its end. Throws ScriptError naming the first bad line.
ScriptHeader CheckScript(std::FILE* in);

// A whole script held in memory, checked as CheckScript checks it: for tools that list a
// script's commands (the golden tests). Throws ScriptError naming the first bad line.
std::vector<Command> ParseScript(const std::string& text);

}  // namespace script
