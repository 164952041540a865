// WinMain: the window class, the window, and the loop that interleaves messages and frames.
#include "app/main_loop.h"

#include "app/window_proc.h"
#include "hint/hint.h"
#include "ranking/ranking_table.h"
#include "scenes/frame_tick.h"
#include "scenes/game_state.h"
#include "scenes/screen.h"

namespace {

constexpr plat::DWORD kWindowStyle =
    plat::WS_OVERLAPPED | plat::WS_CAPTION | plat::WS_SYSMENU | plat::WS_MINIMIZEBOX;
static_assert(kWindowStyle == 0x00CA0000);
// Where the window's outer top-left corner opens on the screen.
constexpr int kWindowX = 50;
constexpr int kWindowY = 50;

plat::DWORD nextFrameTime = 0;
bool frameGateStarted = false;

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
// while inactive, and for a message or the next frame's due time while active.
int RunMessageLoop() {
  plat::MSG msg;
  for (;;) {
    if (plat::PeekMessageA(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
      if (msg.message == plat::WM_QUIT) return static_cast<int>(msg.wParam);
      plat::TranslateMessage(&msg);
      plat::DispatchMessageA(&msg);
    } else if (gameState.appActive == 0) {
      plat::WaitMessage();
    } else if (FrameGate(kFrameRate)) {
      FrameTick();
    } else {
      plat::MsgWaitForMultipleObjects(0, nullptr, plat::FALSE, FrameWaitTime(), plat::QS_ALLINPUT);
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
}

int WinMain(plat::HINSTANCE instance, plat::HINSTANCE, plat::LPSTR, int showCommand) {
  PrepareRankingFiles();
  if (!RegisterWindowClass(instance)) return 0;
  MainWindow = CreateMainWindow(instance);
  if (MainWindow == nullptr) return 0;
  plat::ShowWindow(MainWindow, showCommand);
  plat::UpdateWindow(MainWindow);
  StartHints();
  plat::timeBeginPeriod(1);
  const int exitCode = RunMessageLoop();
  plat::timeEndPeriod(1);
  StopHints();
  return exitCode;
}
