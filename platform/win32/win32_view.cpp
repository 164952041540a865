// The game's window on its monitor: the whole scale chosen at start, again when the DPI or the
// monitor changes, Alt+Enter for a borderless full screen and back, and the mouse mapped back
// to the game's client coordinates.
#include "platform/win32/win32_view.h"

#include "platform/win32/win32_scale.h"

namespace win32 {
namespace {

struct ViewState {
  ::HWND window = nullptr;
  ::WNDPROC gameProc = nullptr;
  ::HDC windowDC = nullptr;
  int clientWidth = 0;  // the game's client area, at scale 1
  int clientHeight = 0;
  view::View picture = {1, 0, 0, 0, 0};
  ::HMONITOR monitor = nullptr;
  int windowedScale = 1;
  bool fullScreen = false;
  bool moving = false;    // the player drags the window
  bool applying = false;  // our own move or resize, which must not start another
  ::RECT windowedRect = {};
  ::LONG_PTR windowedStyle = 0;
  bool gameActive = false;  // what the last WM_ACTIVATEAPP told the game
} state;

// Windows 10's per-monitor functions, looked up so the game still starts on older systems.
template <class Function>
Function User32(const char* name) {
  auto proc = ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name);
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(proc));
}

int WindowDpi(::HWND window) {
  static const auto getDpi = User32<decltype(&::GetDpiForWindow)>("GetDpiForWindow");
  if (getDpi != nullptr) return static_cast<int>(getDpi(window));
  ::HDC dc = ::GetDC(window);
  const int dpi = ::GetDeviceCaps(dc, LOGPIXELSX);
  ::ReleaseDC(window, dc);
  return dpi;
}

void OuterRect(::RECT* rect, int dpi) {
  static const auto adjust =
      User32<decltype(&::AdjustWindowRectExForDpi)>("AdjustWindowRectExForDpi");
  const auto style = static_cast<::DWORD>(::GetWindowLongPtrW(state.window, GWL_STYLE));
  const auto exStyle = static_cast<::DWORD>(::GetWindowLongPtrW(state.window, GWL_EXSTYLE));
  if (adjust != nullptr) {
    adjust(rect, style, FALSE, exStyle, static_cast<::UINT>(dpi));
  } else {
    ::AdjustWindowRectEx(rect, style, FALSE, exStyle);
  }
}

::MONITORINFO MonitorOf(::HMONITOR monitor) {
  ::MONITORINFO info = {};
  info.cbSize = sizeof(info);
  ::GetMonitorInfoW(monitor, &info);
  return info;
}

void Place(int x, int y, int width, int height, ::UINT flags) {
  state.applying = true;
  ::SetWindowPos(state.window, nullptr, x, y, width, height,
                 flags | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  state.applying = false;
  ::InvalidateRect(state.window, nullptr, FALSE);
}

// The window at the monitor's scale, its top-left corner at (x, y); kept inside the work area
// when `keepInside` and it fits there.
void ScaleWindow(int x, int y, bool keepInside) {
  state.monitor = ::MonitorFromWindow(state.window, MONITOR_DEFAULTTONEAREST);
  const ::RECT work = MonitorOf(state.monitor).rcWork;
  const int dpi = WindowDpi(state.window);
  const int scale = WindowScale(state.clientWidth, state.clientHeight, work.right - work.left,
                                work.bottom - work.top, dpi);
  ::RECT outer = {0, 0, state.clientWidth * scale, state.clientHeight * scale};
  OuterRect(&outer, dpi);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  if (keepInside) {
    if (x + width > work.right) x = work.right - width;
    if (y + height > work.bottom) y = work.bottom - height;
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
  }
  state.windowedScale = scale;
  state.picture = view::View{scale, 0, 0, state.clientWidth, state.clientHeight};
  Place(x, y, width, height, 0);
}

// Full screen is fitted to the monitor whatever its DPI.
void FitFullScreen() {
  const ::RECT r = MonitorOf(::MonitorFromWindow(state.window, MONITOR_DEFAULTTONEAREST)).rcMonitor;
  const int width = r.right - r.left, height = r.bottom - r.top;
  state.picture = view::Fit(state.clientWidth, state.clientHeight, width, height);
  Place(r.left, r.top, width, height, SWP_FRAMECHANGED);
}

void ToggleFullScreen() {
  if (!state.fullScreen) {
    ::GetWindowRect(state.window, &state.windowedRect);
    state.windowedStyle = ::GetWindowLongPtrW(state.window, GWL_STYLE);
    const ::LONG_PTR frame =
        WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
    ::SetWindowLongPtrW(state.window, GWL_STYLE, (state.windowedStyle & ~frame) | WS_POPUP);
    state.fullScreen = true;
    FitFullScreen();
    return;
  }
  state.fullScreen = false;
  ::SetWindowLongPtrW(state.window, GWL_STYLE, state.windowedStyle);
  const ::RECT& r = state.windowedRect;
  state.picture = view::View{state.windowedScale, 0, 0, state.clientWidth, state.clientHeight};
  Place(r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_FRAMECHANGED);
  // The DPI may have changed meanwhile.
  ::RECT client;
  ::GetClientRect(state.window, &client);
  if (client.right != state.clientWidth * state.windowedScale) ScaleWindow(r.left, r.top, true);
}

// A window moved to another monitor takes that monitor's scale once it is put down.
void CheckMonitor() {
  if (state.fullScreen || state.applying || state.moving || ::IsIconic(state.window)) return;
  if (::MonitorFromWindow(state.window, MONITOR_DEFAULTTONEAREST) == state.monitor) return;
  ::RECT r;
  ::GetWindowRect(state.window, &r);
  ScaleWindow(r.left, r.top, false);
}

void DpiChanged(const ::RECT* suggested) {
  if (state.fullScreen) {
    FitFullScreen();
    return;
  }
  ScaleWindow(suggested->left, suggested->top, false);
}

bool IsClientMouse(::UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK) ||
         (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK);
}

// A button pressed on the black around the picture reaches nothing, as outside a client area.
bool MapMouse(::UINT message, ::LPARAM* lParam) {
  int x, y;
  const int windowX = static_cast<short>(LOWORD(*lParam));
  const int windowY = static_cast<short>(HIWORD(*lParam));
  const bool inside = view::ToClient(state.picture, windowX, windowY, &x, &y);
  *lParam = MAKELPARAM(x, y);
  return inside || message == WM_MOUSEMOVE;
}

// Returns true with *result set for a message the view takes itself.
bool ViewMessage(::UINT message, ::WPARAM wParam, ::LPARAM* lParam, ::LRESULT* result) {
  *result = 0;
  switch (message) {
    case WM_DPICHANGED:
      DpiChanged(reinterpret_cast<const ::RECT*>(*lParam));
      return true;
    case WM_SYSKEYDOWN:
      // Not on the key's repeats. The message goes on: the system must see a key between Alt's
      // press and release, or it takes Alt alone and opens the window menu's keyboard mode.
      if (wParam == VK_RETURN && (*lParam & (1 << 29)) != 0 && (*lParam & (1 << 30)) == 0)
        ToggleFullScreen();
      return false;
    case WM_SYSCHAR:
      return wParam == '\r';  // no beep for Alt+Enter
    case WM_ENTERSIZEMOVE:
      state.moving = true;
      return false;
    case WM_EXITSIZEMOVE:
      state.moving = false;
      CheckMonitor();
      return false;
    case WM_WINDOWPOSCHANGED:
      CheckMonitor();
      return false;
    case WM_ERASEBKGND:
      *result = 1;  // WM_PAINT covers every pixel
      return true;
    case WM_PAINT:
      PaintWindow(state.window, state.picture);
      return true;
    default:
      return IsClientMouse(message) && !MapMouse(message, lParam);
  }
}

::LRESULT CALLBACK ViewProc(::HWND window, ::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
  ::LRESULT result;
  if (message == WM_ACTIVATEAPP) state.gameActive = wParam != FALSE;
  if (window == state.window && ViewMessage(message, wParam, &lParam, &result)) return result;
  return state.gameProc(window, message, wParam, lParam);
}

}  // namespace

::WNDPROC WrapWindowProc(::WNDPROC game) {
  state.gameProc = game;
  return ViewProc;
}

void AdoptWindow(::HWND window) {
  if (state.window != nullptr || state.gameProc == nullptr) return;
  ::RECT client;
  if (!::GetClientRect(window, &client) || !MakeShownPicture(client.right, client.bottom)) return;
  state.window = window;
  state.clientWidth = client.right;
  state.clientHeight = client.bottom;
  ::RECT outer;
  ::GetWindowRect(window, &outer);
  ScaleWindow(outer.left, outer.top, true);
}

// A box's end need not activate its owner: with no window manager (wine's unmanaged windows)
// the activation may go nowhere, the game would wait for an activation that never comes, and
// no key or click would reach it again. Only while the foreground is this program's or no
// one's: a box answered and then left for another program hands nothing back.
void ReturnFromBox(::HWND owner) {
  if (owner == nullptr || owner != state.window || !::IsWindowVisible(owner) || ::IsIconic(owner))
    return;
  const ::HWND foreground = ::GetForegroundWindow();
  ::DWORD process = 0;
  if (foreground != nullptr) ::GetWindowThreadProcessId(foreground, &process);
  if (foreground != nullptr && process != ::GetCurrentProcessId()) return;
  ::SetForegroundWindow(owner);
  ::SetActiveWindow(owner);
  ::SetFocus(owner);
  if (!state.gameActive && ::GetActiveWindow() == owner) {
    ::SendMessageW(owner, WM_ACTIVATEAPP, TRUE, static_cast<::LPARAM>(::GetCurrentThreadId()));
  }
}

void NoteWindowDC(::HWND window, ::HDC dc) {
  if (window != nullptr && window == state.window) state.windowDC = dc;
}

void ForgetWindowDC(::HDC dc) {
  if (dc == state.windowDC) state.windowDC = nullptr;
}

bool PresentBlit(::HDC dst, int x, int y, int width, int height, ::HDC src, int srcX, int srcY,
                 ::DWORD rop) {
  if (dst == nullptr || dst != state.windowDC) return false;
  PresentChanges(dst, state.picture, x, y, width, height, src, srcX, srcY, rop);
  return true;
}

}  // namespace win32
