// The replay loop: the script is read only when the game would otherwise wait, and the
// backend hooks of the core turn its commands into messages, frames and files.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/raster/backend_hooks.h"
#include "platform/raster/raster.h"
#include "platform/script/script.h"
#include "platform/script/script_output.h"
#include "platform/script/script_parse.h"
#include "platform/script/script_world.h"
#include "texts/texts.h"

namespace script {
namespace {

// Thrown when the script runs out while the game waits: the run ends there.
struct ScriptEnd {};

struct Runner {
  std::FILE* in;
  ScriptHeader header;
  int linesRead;
  int line;
  std::uint32_t pendingFrames;
  std::uint32_t framesRun;  // frame ticks since the start, drawn or slept through
  bool boxOpen;             // input then goes to the box, not to the window
  bool active;              // the activation last posted; the queue is empty whenever it is read
  bool gameEnded;
  std::vector<std::string> lastFrameLog;
  // The window's picture, offered to the raster part when the window was made; it stays after
  // the window is gone, for the shots taken then. Empty while no window was ever made.
  std::vector<std::uint32_t> picture;
  int width;
  int height;
  DumpWriter dumpWriter;
};

Runner runner;
char instanceToken;

// The script's next command, read only now; false at its end.
bool NextCommand(Command* command) {
  if (!ReadCommand(runner.in, &runner.linesRead, command)) return false;
  runner.line = command->line;
  return true;
}

void Post(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
  plat::HWND window = raster::CurrentWindow();
  if (window == nullptr) throw ScriptError(runner.line, "there is no window to send this to");
  raster::PostMessage(window, message, wParam, lParam);
}

bool SetActivation(bool active) {
  if (runner.active == active) return false;
  runner.active = active;
  Post(plat::WM_ACTIVATEAPP, active ? 1 : 0, 0);
  return true;
}

void RequireRunning(const Command& command, const char* name) {
  if (runner.gameEnded) {
    throw ScriptError(command.line, std::string(name) + " after the program has ended");
  }
}

void WriteShot(const Command& command) {
  if (runner.picture.empty()) throw ScriptError(command.line, "no window picture to write");
  if (!WriteBmp24(command.path, runner.width, runner.height, runner.picture.data())) {
    throw ScriptError(command.line, "cannot write " + command.path);
  }
}

void WriteDump(const Command& command) {
  if (runner.dumpWriter == nullptr) throw ScriptError(command.line, "this driver cannot dump");
  if (!runner.dumpWriter(command.path)) {
    throw ScriptError(command.line, "cannot write " + command.path);
  }
}

// A press and a release of the left button, where a player would click: inside the client area.
void PostClick(const Command& command) {
  plat::HWND window = raster::CurrentWindow();
  if (window == nullptr) throw ScriptError(command.line, "there is no window to click");
  const int x = command.point[0], y = command.point[1];
  if (x < 0 || y < 0 || x >= runner.width || y >= runner.height) {
    throw ScriptError(command.line, "click " + std::to_string(x) + " " + std::to_string(y) +
                                        " lies outside the client area (" +
                                        std::to_string(runner.width) + "x" +
                                        std::to_string(runner.height) + ")");
  }
  const plat::LPARAM at = plat::MAKELPARAM(static_cast<plat::WORD>(x), static_cast<plat::WORD>(y));
  Post(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, at);
  Post(plat::WM_LBUTTONUP, 0, at);
}

// Input from the outside world reaches the window as messages too, so a game resting between
// frames wakes for it, as it would on the desktop.
void PostInput(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
  if (runner.gameEnded || runner.boxOpen || raster::CurrentWindow() == nullptr) return;
  raster::PostMessage(raster::CurrentWindow(), message, wParam, lParam);
}

void SetKeys(const Command& command) {
  const bool down = command.kind == CommandKind::Down;
  for (int key : command.keys) {
    SetKey(key, down);
    // Repeat count 1; a release has its previous-state and transition bits set.
    PostInput(down ? plat::WM_KEYDOWN : plat::WM_KEYUP, static_cast<plat::WPARAM>(key),
              down ? 0x00000001 : static_cast<plat::LPARAM>(0xC0000001u));
  }
}

// Runs one command; true when it gives the game something to do (a message or frames).
bool Execute(const Command& command) {
  switch (command.kind) {
    case CommandKind::Start:
    case CommandKind::ShowNoActivate:
    case CommandKind::Lang:
      return false;
    case CommandKind::Down:
    case CommandKind::Up:
      SetKeys(command);
      return false;
    case CommandKind::Frames:
      RequireRunning(command, "frames");
      if (!runner.active)
        throw ScriptError(command.line, "frames while the application is inactive");
      runner.pendingFrames = command.value;
      return command.value > 0;
    case CommandKind::Activate:
      RequireRunning(command, "activate");
      return SetActivation(true);
    case CommandKind::Deactivate:
      RequireRunning(command, "deactivate");
      return SetActivation(false);
    case CommandKind::Idle:
      AdvanceClock(command.value);
      return false;
    case CommandKind::Escape:
      RequireRunning(command, "escape");
      Post(plat::WM_KEYDOWN, plat::VK_ESCAPE, 0x00010001);  // repeat count 1, scan code 1
      return true;
    case CommandKind::Close:
      RequireRunning(command, "close");
      Post(plat::WM_CLOSE, 0, 0);
      return true;
    case CommandKind::Click:
      RequireRunning(command, "click");
      PostClick(command);
      return true;
    case CommandKind::Answer:
      QueueAnswer(command.answer, command.value, command.line);
      return false;
    case CommandKind::Date:
      SetCalendar(command.calendar);
      return false;
    case CommandKind::Joystick:
      SetJoystick(command.joystickPresent, command.joystick[0], command.joystick[1],
                  command.joystick[2]);
      PostInput(plat::MM_JOY1MOVE, 0, 0);
      return false;
    case CommandKind::Dump:
      WriteDump(command);
      return false;
    case CommandKind::Shot:
      WriteShot(command);
      return false;
    case CommandKind::DrawLog:
      if (!WriteLines(command.path, runner.lastFrameLog)) {
        throw ScriptError(command.line, "cannot write " + command.path);
      }
      return false;
  }
  return false;
}

// A box runs its own message loop, so activation reaches the window procedure at once.
void SendActivation(const Command& command, bool active) {
  plat::HWND window = raster::CurrentWindow();
  if (window == nullptr) throw ScriptError(command.line, "there is no window to send this to");
  if (runner.active == active) return;
  runner.active = active;
  raster::SendMessage(window, plat::WM_ACTIVATEAPP, active ? 1 : 0, 0);
}

// Reads lines until one gives the game work; returns at once while the game has work.
void ReadUntilWake() {
  if (!raster::QueueEmpty()) return;
  if (runner.pendingFrames > 0 && runner.active) return;
  Command command;
  for (;;) {
    if (!NextCommand(&command)) throw ScriptEnd{};
    if (Execute(command)) return;
  }
}

// The game's frame period, 1000 / 60 ms. A wait of more than one is the game resting until its
// picture changes: frames fall due every period from the first due time, less than a period
// away, to the end of the wait, and those before the last run undrawn when the game wakes. The
// clock stops at the last frame the script still asks for, so a rest never runs past it.
constexpr plat::DWORD kFramePeriodMs = 16;

}  // namespace

void SleepThroughFrames(plat::DWORD timeoutMs) {
  const plat::DWORD first = (timeoutMs - 1) % kFramePeriodMs + 1;
  const plat::DWORD dues = (timeoutMs - first) / kFramePeriodMs + 1;
  const plat::DWORD granted = std::min<plat::DWORD>(dues, runner.pendingFrames);
  AdvanceClock(first + kFramePeriodMs * (granted - 1));
  // The frame due at the wait's end is drawn and counted when it is presented.
  const plat::DWORD undrawn = granted < dues ? granted : dues - 1;
  runner.pendingFrames -= undrawn;
  runner.framesRun += undrawn;
}

namespace {

void ResetRunner(std::FILE* in, const ScriptHeader& header) {
  DumpWriter writer = runner.dumpWriter;
  runner = Runner{};
  runner.in = in;
  runner.header = header;
  runner.dumpWriter = writer;
}

int RunGame() {
  const std::string& language = runner.header.language;
  if (!language.empty() && LanguageOfCode(language.c_str()) == LanguageCount) {
    throw ScriptError(runner.header.languageLine, "no catalogue speaks '" + language + "'");
  }
  ResetWorld(runner.header.startMs);
  // The log costs a string per drawing call, so it is kept only when the script reads it.
  raster::SetDrawLogEnabled(runner.header.drawLog);
  raster::DrawLog().clear();
  static char commandLine[1] = "";
  int code;
  try {
    code = WinMain(reinterpret_cast<plat::HINSTANCE>(&instanceToken), nullptr, commandLine,
                   runner.header.noActivate ? plat::SW_SHOWNOACTIVATE : plat::SW_SHOWDEFAULT);
  } catch (const ScriptEnd&) {
    return 0;
  }
  std::printf("exit %d\n", code);
  std::fflush(stdout);
  runner.gameEnded = true;
  Command command;
  while (NextCommand(&command)) Execute(command);
  return 0;
}

}  // namespace

void ReadUntilAnswer(const std::string& caption) {
  Command command;
  runner.boxOpen = true;
  struct BoxClosed {
    ~BoxClosed() { runner.boxOpen = false; }
  } closed;
  for (;;) {
    if (!NextCommand(&command)) {
      throw ScriptError(runner.line,
                        "the script ends while box '" + caption + "' is open with no answer");
    }
    switch (command.kind) {
      case CommandKind::Frames:
      case CommandKind::Escape:
      case CommandKind::Close:
        throw ScriptError(command.line,
                          "message box '" + caption + "' opened with no answer waiting");
      case CommandKind::Activate:
      case CommandKind::Deactivate:
        SendActivation(command, command.kind == CommandKind::Activate);
        break;
      case CommandKind::Click:
        // A box disables its owner: the click reaches no window, as on the desktop.
        break;
      default:
        Execute(command);
        break;
    }
    if (command.kind == CommandKind::Answer) return;
  }
}

void SetDumpWriter(DumpWriter writer) { runner.dumpWriter = writer; }

int Run(std::FILE* script) {
  int code;
  try {
    const ScriptHeader header = CheckScript(script);
    if (std::fseek(script, 0, SEEK_SET) != 0) throw ScriptError(0, "cannot read the script again");
    ResetRunner(script, header);
    code = RunGame();
  } catch (const ScriptError& error) {
    std::fflush(stdout);
    if (error.line > 0) {
      std::fprintf(stderr, "script:%d: %s\n", error.line, error.what());
    } else {
      std::fprintf(stderr, "script: %s\n", error.what());
    }
    code = 2;
  }
  WriteFrameHashes();
  std::fflush(stdout);
  return code;
}

}  // namespace script

namespace backend {

std::uint32_t* OnWindowCreated(plat::HWND, int, int, int clientWidth, int clientHeight,
                               const char*) {
  script::runner.picture.assign(static_cast<std::size_t>(clientWidth) * clientHeight, 0);
  script::runner.width = clientWidth;
  script::runner.height = clientHeight;
  return script::runner.picture.data();
}

// Show commands that leave the application inactive; every other one activates it.
void OnShowWindow(plat::HWND, int command) {
  switch (command) {
    case plat::SW_HIDE:
    case plat::SW_SHOWNOACTIVATE:
    case plat::SW_MINIMIZE:
    case plat::SW_SHOWMINNOACTIVE:
    case plat::SW_SHOWNA:
      return;
    default:
      script::SetActivation(true);
  }
}

// The picture stays in the runner's buffer for the shots after the end.
void OnWindowDestroyed(plat::HWND) {}

// Only the ReleaseDC that ends a frame tick counts; the one inside WM_CREATE comes before
// any frame was asked for.
void PresentFrame(plat::HWND, const Frame& frame) {
  if (script::runner.pendingFrames == 0) return;
  --script::runner.pendingFrames;
  ++script::runner.framesRun;
  script::NoteFrameHash(script::runner.framesRun, script::runner.line, frame.width, frame.height,
                        frame.pixels);
  script::runner.lastFrameLog = std::move(raster::DrawLog());
  raster::DrawLog().clear();
}

void PumpEvents() { script::ReadUntilWake(); }

// With frames to run and nothing queued, the wait is for the due time of a frame: the clock
// jumps there. Otherwise the game waits for the outside world, which is the script.
void WaitEvents(plat::DWORD timeoutMs) {
  if (raster::QueueEmpty() && script::runner.pendingFrames > 0 && script::runner.active) {
    if (timeoutMs == plat::INFINITE) {
      throw script::ScriptError(script::runner.line,
                                "the game waits for a message while frames are pending");
    }
    script::SleepThroughFrames(timeoutMs);
    return;
  }
  script::ReadUntilWake();
}

}  // namespace backend

namespace plat {

// A replay speaks the game's own language unless its script says otherwise, whatever the
// machine running it prefers, so its pictures are the same everywhere.
DWORD GetPlayerLanguages(LPSTR buffer, DWORD size) {
  const std::string& language = script::runner.header.language;
  return PackLanguageCodes({language.empty() ? kLanguageCodes[0] : language}, buffer,
                           static_cast<int>(size));
}

}  // namespace plat
