// Windows and messages, forwarded to USER32. Records cross by pointer: their layouts are the
// system's (checked in win32_layouts.cpp).
#include "platform/win32/win32.h"
#include "platform/win32/win32_paths.h"
#include "platform/win32/win32_view.h"

using win32::As;

namespace {

// The game's own icon from the exe's resources, at the size the system draws; the class's
// icon as the game gave it only where the exe has none.
::HICON ExeIcon(int widthMetric, int heightMetric, plat::HICON given) {
  // A null module name means the running exe. Width and height are asked for separately because
  // the class needs the icon at two sizes, and LoadIcon only gives the standard large one.
  auto icon = static_cast<::HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1),
                                                IMAGE_ICON, ::GetSystemMetrics(widthMetric),
                                                ::GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR));
  return icon != nullptr ? icon : As<::HICON>(given);
}

}  // namespace

namespace plat {

// Must run before CreateWindowExA: WrapWindowProc stores the game's procedure, and AdoptWindow
// leaves a window alone while none is stored. There is room for one procedure, so registering a
// second class would send the first one's messages to the second's procedure too.
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
  ::WNDCLASSEXA system = {};
  // The size of the system's own record, which RegisterClassExA checks; the game's value is not
  // carried over.
  system.cbSize = sizeof(system);
  system.style = windowClass->style;
  // Same arguments and the one x86_64 calling convention: the view's procedure calls the
  // game's directly.
  system.lpfnWndProc = win32::WrapWindowProc(reinterpret_cast<::WNDPROC>(windowClass->lpfnWndProc));
  system.cbClsExtra = windowClass->cbClsExtra;
  system.cbWndExtra = windowClass->cbWndExtra;
  system.hInstance = As<::HINSTANCE>(windowClass->hInstance);
  system.hIcon = ExeIcon(SM_CXICON, SM_CYICON, windowClass->hIcon);
  system.hCursor = As<::HCURSOR>(windowClass->hCursor);
  system.hbrBackground = As<::HBRUSH>(windowClass->hbrBackground);
  system.lpszMenuName = windowClass->lpszMenuName;
  system.lpszClassName = windowClass->lpszClassName;
  system.hIconSm = ExeIcon(SM_CXSMICON, SM_CYSMICON, windowClass->hIconSm);
  return ::RegisterClassExA(&system);
}

// The name may be an integer resource id in a pointer's place, so it goes on untouched and is
// never read as text here.
HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  return As<HICON>(::LoadIconA(As<::HINSTANCE>(instance), name));
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  return As<HCURSOR>(::LoadCursorA(As<::HINSTANCE>(instance), name));
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  return ::SetRect(reinterpret_cast<::RECT*>(rect), left, top, right, bottom);
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
  return ::AdjustWindowRectEx(reinterpret_cast<::RECT*>(rect), style, menu, exStyle);
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR caption, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* param) {
  ::HWND window =
      ::CreateWindowExA(exStyle, className, caption, style, x, y, width, height, As<::HWND>(parent),
                        As<::HMENU>(menu), As<::HINSTANCE>(instance), param);
  // Only after creation: messages sent during it, such as WM_CREATE, find no adopted window and go
  // straight to the game. The client area the game asked for becomes scale 1, so 640x480 at scale
  // 2 fills 1280x960. Later windows are not adopted.
  if (window != nullptr) win32::AdoptWindow(window);
  return As<HWND>(window);
}

BOOL ShowWindow(HWND window, int command) {
  // Tells whether the window was visible before, not whether the call worked, so it is kept across
  // the box below.
  const BOOL wasVisible = ::ShowWindow(As<::HWND>(window), command);
  // Over the window, so the player sees which game the box is about.
  win32::TellLoadFailures(As<::HWND>(window));
  return wasVisible;
}

BOOL UpdateWindow(HWND window) { return ::UpdateWindow(As<::HWND>(window)); }

BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
  return ::PeekMessageA(reinterpret_cast<::MSG*>(msg), As<::HWND>(window), filterMin, filterMax,
                        remove);
}

BOOL TranslateMessage(const MSG* msg) {
  return ::TranslateMessage(reinterpret_cast<const ::MSG*>(msg));
}

// Reaches the view's procedure first. Mouse positions are mapped there, so a MSG from PeekMessageA
// still holds the window's own pixels.
LRESULT DispatchMessageA(const MSG* msg) {
  return ::DispatchMessageA(reinterpret_cast<const ::MSG*>(msg));
}

BOOL WaitMessage() { return ::WaitMessage(); }

// Wakes for input that is new since the queue was last checked: a message already seen but left in
// the queue does not end the wait, so empty the queue first. WaitMessage behaves the same.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                DWORD milliseconds, DWORD wakeMask) {
  return ::MsgWaitForMultipleObjects(count, handles, waitAll, milliseconds, wakeMask);
}

// Goes straight to the system, not back through the view.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcA(As<::HWND>(window), message, wParam, lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageA(As<::HWND>(window), message, wParam, lParam);
}

// PeekMessageA returns WM_QUIT as an ordinary message with a nonzero result, so the loop has to
// look for it.
void PostQuitMessage(int exitCode) { ::PostQuitMessage(exitCode); }

BOOL DestroyWindow(HWND window) { return ::DestroyWindow(As<::HWND>(window)); }

}  // namespace plat
