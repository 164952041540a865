// WinMain: the window class, the window, and the loop that interleaves messages and frames.
#include "app/main_loop.h"

#include "app/window_proc.h"
#include "hint/hint.h"
#include "input/input.h"
#include "ranking/ranking.h"
#include "ranking/ranking_table.h"
#include "scenes/frame_tick.h"
#include "scenes/game_state.h"
#include "scenes/screen.h"
#include "texts/texts.h"

namespace {

// Before anything is drawn or asked: every text after this is in the chosen language.
void ChoosePlayerLanguage() {
  char codes[512];
  if (plat::GetPlayerLanguages(codes, sizeof codes) == 0) codes[0] = '\0';
  SetTextLanguage(ChooseLanguage(codes));
}

constexpr plat::DWORD kWindowStyle =
    plat::WS_OVERLAPPED | plat::WS_CAPTION | plat::WS_SYSMENU | plat::WS_MINIMIZEBOX;
static_assert(kWindowStyle == 0x00CA0000);
// Where the window's outer top-left corner opens on the screen.
constexpr int kWindowX = 50;
constexpr int kWindowY = 50;

constexpr plat::DWORD kFramePeriod = 1000 / kFrameRate;

plat::DWORD nextFrameTime = 0;
bool frameGateStarted = false;
// Frames the loop may sleep through before the one whose picture changes: 0 while frames run
// at the full pace (input held, a picture that changes every frame, or the every-frame mode).
std::uint32_t restFrames = 0;
bool everyFrame = false;
// Whether the 1 ms timer resolution is asked for: only while frames run at the full pace, since
// on Windows it makes the whole system's timer tick faster.
bool finePace = false;

void PaceFinely(bool on) {
  if (on == finePace) return;
  finePace = on;
  if (on) {
    plat::timeBeginPeriod(1);
  } else {
    plat::timeEndPeriod(1);
  }
}

// KOBANZA_EVERY_FRAME=1 draws and presents every frame, as the loop did before it rested: the
// reference the resting loop is measured and tested against.
bool EveryFrameAsked() {
  char value[4];
  const plat::DWORD length = plat::GetEnvironmentVariableA("KOBANZA_EVERY_FRAME", value, 4);
  return length == 1 && value[0] == '1';
}

void AfterDrawnFrame() {
  restFrames = 0;
  if (everyFrame || !InputAtRest()) return;
  restFrames = FramesUntilPictureChanges(nextFrameTime, kFramePeriod) - 1;
}

// Runs the frames that fell due while the loop slept, as they would have run: those due before
// now, and the one due now too when the wait ran out (a message that came at that moment is
// that frame's input). The frame whose picture changes is left to the gate.
void RunSleptFrames(bool timedOut) {
  const plat::DWORD now = plat::timeGetTime();
  while (restFrames > 0) {
    const auto ahead = static_cast<std::int32_t>(nextFrameTime - now);
    if (ahead > 0 || (ahead == 0 && !timedOut)) return;
    QuietFrameTick(nextFrameTime);
    nextFrameTime += kFramePeriod;
    --restFrames;
  }
}

bool RegisterWindowClass(plat::HINSTANCE instance) {
  plat::WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = 0;
  windowClass.lpfnWndProc = WndProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = plat::LoadIconA(nullptr, plat::IDI_APPLICATION);
  windowClass.hCursor = plat::LoadCursorA(nullptr, plat::IDC_ARROW);
  windowClass.hbrBackground = plat::GetStockObject(plat::WHITE_BRUSH);
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = "WinCls";
  windowClass.hIconSm = plat::LoadIconA(nullptr, plat::IDI_APPLICATION);
  return plat::RegisterClassExA(&windowClass) != 0;
}

plat::HWND CreateMainWindow(plat::HINSTANCE instance) {
  plat::RECT outer;
  plat::SetRect(&outer, 0, 0, kScreenWidth, kScreenHeight);
  plat::AdjustWindowRectEx(&outer, kWindowStyle, plat::FALSE, 0);
  return plat::CreateWindowExA(plat::WS_EX_LEFT, "WinCls", "Kobanza", kWindowStyle, kWindowX,
                               kWindowY, outer.right - outer.left, outer.bottom - outer.top,
                               nullptr, nullptr, instance, nullptr);
}

// Runs until WM_QUIT and returns its exit code. With nothing queued it waits: for a message
// while inactive, and while active for a message or the due time of the next frame whose
// picture changes; the frames slept through run on waking, undrawn. Any message ends the rest.
int RunMessageLoop() {
  everyFrame = EveryFrameAsked();
  plat::MSG msg;
  for (;;) {
    if (plat::PeekMessageA(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
      if (msg.message == plat::WM_QUIT) return static_cast<int>(msg.wParam);
      restFrames = 0;
      plat::TranslateMessage(&msg);
      plat::DispatchMessageA(&msg);
    } else if (gameState.appActive == 0) {
      restFrames = 0;
      PaceFinely(false);
      plat::WaitMessage();
    } else if (FrameGate(kFrameRate)) {
      FrameTick();
      AfterDrawnFrame();
    } else {
      PaceFinely(restFrames == 0);
      const plat::DWORD wait = FrameWaitTime() + kFramePeriod * restFrames;
      const plat::DWORD woke =
          plat::MsgWaitForMultipleObjects(0, nullptr, plat::FALSE, wait, plat::QS_ALLINPUT);
      RunSleptFrames(woke == plat::WAIT_TIMEOUT);
    }
  }
}

}  // namespace

bool FrameGate(std::uint32_t framesPerSecond) {
  return FrameGateAt(plat::timeGetTime(), framesPerSecond);
}

bool FrameGateAt(plat::DWORD now, std::uint32_t framesPerSecond) {
  if (!frameGateStarted) {
    frameGateStarted = true;
    nextFrameTime = now;
  }
  if (framesPerSecond == 0) return true;
  // The signed difference keeps the gate passing across the clock's wrap.
  if (static_cast<std::int32_t>(now - nextFrameTime) < 0) return false;
  // Counted from this reading, not from the due time: late frames are never made up.
  nextFrameTime = now + 1000 / framesPerSecond;
  return true;
}

plat::DWORD FrameWaitTime() {
  const auto left = static_cast<std::int32_t>(nextFrameTime - plat::timeGetTime());
  return left > 0 ? static_cast<plat::DWORD>(left) : 0;
}

void ResetFrameGate() {
  frameGateStarted = false;
  nextFrameTime = 0;
  restFrames = 0;
}

int WinMain(plat::HINSTANCE instance, plat::HINSTANCE, plat::LPSTR, int showCommand) {
  ChoosePlayerLanguage();
  PrepareRankingFiles();
  if (!RegisterWindowClass(instance)) return 0;
  MainWindow = CreateMainWindow(instance);
  if (MainWindow == nullptr) return 0;
  plat::ShowWindow(MainWindow, showCommand);
  plat::UpdateWindow(MainWindow);
  StartHints(MainWindow);
  PaceFinely(true);
  const int exitCode = RunMessageLoop();
  // A time that still waits for another program's lock is not dropped as the game ends.
  FinishRankingWork();
  PaceFinely(false);
  StopHints();
  return exitCode;
}
