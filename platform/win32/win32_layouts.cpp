// Checks at compile time that our records and numbers are the system's, so the forwarding
// files can pass records by pointer and constants unchanged.
#include "platform/platform.h"

#include <cstddef>

// Every constant of our header that has an integer value, captured before the system's macros
// exist, then compared with the system's value of the same name. QS_ALLINPUT is left out: the
// system's value grows with its version, and ours, the older mask, covers every input the game
// waits for.
// clang-format off
#define KOBANZA_WIN32_CONSTANTS(X)                                                            \
  X(FALSE) X(TRUE) X(WS_OVERLAPPED) X(WS_CAPTION) X(WS_SYSMENU) X(WS_MINIMIZEBOX)             \
  X(WS_EX_LEFT) X(SW_HIDE) X(SW_SHOWNORMAL) X(SW_SHOWMINIMIZED) X(SW_SHOWNOACTIVATE)          \
  X(SW_SHOW) X(SW_MINIMIZE) X(SW_SHOWMINNOACTIVE) X(SW_SHOWNA) X(SW_SHOWDEFAULT) X(WM_CREATE) \
  X(WM_DESTROY) X(WM_PAINT) X(WM_CLOSE) X(WM_QUIT) X(WM_ERASEBKGND) X(WM_ACTIVATEAPP)         \
  X(WM_KEYDOWN) X(PM_REMOVE) X(INFINITE) X(WAIT_OBJECT_0) X(WAIT_TIMEOUT) X(VK_ESCAPE)        \
  X(VK_LEFT) X(VK_UP) X(VK_RIGHT) X(VK_DOWN) X(MB_OK) X(MB_YESNO) X(IDOK) X(IDYES) X(IDNO)    \
  X(SRCCOPY) X(SRCAND) X(SRCPAINT) X(TRANSPARENT) X(OPAQUE) X(WHITE_BRUSH) X(FW_MEDIUM)       \
  X(SHIFTJIS_CHARSET) X(OUT_DEFAULT_PRECIS) X(CLIP_DEFAULT_PRECIS) X(PROOF_QUALITY)           \
  X(DEFAULT_PITCH) X(FF_MODERN) X(IMAGE_BITMAP) X(LR_LOADFROMFILE) X(LR_CREATEDIBSECTION)     \
  X(JOYSTICKID1) X(JOY_RETURNX) X(JOY_RETURNY) X(JOY_RETURNBUTTONS) X(JOYERR_NOERROR)         \
  X(JOYERR_PARMS) X(JOYERR_UNPLUGGED) X(TIMERR_NOERROR) X(GENERIC_READ) X(GENERIC_WRITE)      \
  X(FILE_SHARE_READ) X(FILE_SHARE_WRITE) X(CREATE_ALWAYS) X(OPEN_EXISTING) X(OPEN_ALWAYS)     \
  X(FILE_ATTRIBUTE_NORMAL) X(MOVEFILE_REPLACE_EXISTING) X(MOVEFILE_WRITE_THROUGH)
// clang-format on

namespace {
#define KOBANZA_CAPTURE(name) constexpr long long kOurs_##name = plat::name;
KOBANZA_WIN32_CONSTANTS(KOBANZA_CAPTURE)
#undef KOBANZA_CAPTURE
}  // namespace

#include "platform/win32/win32.h"

namespace {
#define KOBANZA_COMPARE(name) \
  static_assert(kOurs_##name == static_cast<long long>(name), #name " differs from the system's");
KOBANZA_WIN32_CONSTANTS(KOBANZA_COMPARE)
#undef KOBANZA_COMPARE

// Same size and same member offsets: the record is the system's record.
#define KOBANZA_SAME_FIELD(type, field) \
  static_assert(offsetof(plat::type, field) == offsetof(::type, field), #type "." #field)
#define KOBANZA_SAME_SIZE(type) static_assert(sizeof(plat::type) == sizeof(::type), #type)

KOBANZA_SAME_SIZE(POINT);
KOBANZA_SAME_FIELD(POINT, x);
KOBANZA_SAME_FIELD(POINT, y);

KOBANZA_SAME_SIZE(RECT);
KOBANZA_SAME_FIELD(RECT, left);
KOBANZA_SAME_FIELD(RECT, top);
KOBANZA_SAME_FIELD(RECT, right);
KOBANZA_SAME_FIELD(RECT, bottom);

KOBANZA_SAME_SIZE(MSG);
KOBANZA_SAME_FIELD(MSG, hwnd);
KOBANZA_SAME_FIELD(MSG, message);
KOBANZA_SAME_FIELD(MSG, wParam);
KOBANZA_SAME_FIELD(MSG, lParam);
KOBANZA_SAME_FIELD(MSG, time);
KOBANZA_SAME_FIELD(MSG, pt);

KOBANZA_SAME_SIZE(WNDCLASSEXA);
KOBANZA_SAME_FIELD(WNDCLASSEXA, cbSize);
KOBANZA_SAME_FIELD(WNDCLASSEXA, style);
KOBANZA_SAME_FIELD(WNDCLASSEXA, lpfnWndProc);
KOBANZA_SAME_FIELD(WNDCLASSEXA, cbClsExtra);
KOBANZA_SAME_FIELD(WNDCLASSEXA, cbWndExtra);
KOBANZA_SAME_FIELD(WNDCLASSEXA, hInstance);
KOBANZA_SAME_FIELD(WNDCLASSEXA, hIcon);
KOBANZA_SAME_FIELD(WNDCLASSEXA, hCursor);
KOBANZA_SAME_FIELD(WNDCLASSEXA, hbrBackground);
KOBANZA_SAME_FIELD(WNDCLASSEXA, lpszMenuName);
KOBANZA_SAME_FIELD(WNDCLASSEXA, lpszClassName);
KOBANZA_SAME_FIELD(WNDCLASSEXA, hIconSm);

KOBANZA_SAME_SIZE(JOYINFOEX);
KOBANZA_SAME_FIELD(JOYINFOEX, dwSize);
KOBANZA_SAME_FIELD(JOYINFOEX, dwFlags);
KOBANZA_SAME_FIELD(JOYINFOEX, dwXpos);
KOBANZA_SAME_FIELD(JOYINFOEX, dwYpos);
KOBANZA_SAME_FIELD(JOYINFOEX, dwButtons);
KOBANZA_SAME_FIELD(JOYINFOEX, dwButtonNumber);
KOBANZA_SAME_FIELD(JOYINFOEX, dwPOV);
KOBANZA_SAME_FIELD(JOYINFOEX, dwReserved2);

KOBANZA_SAME_SIZE(SYSTEMTIME);
KOBANZA_SAME_FIELD(SYSTEMTIME, wYear);
KOBANZA_SAME_FIELD(SYSTEMTIME, wMonth);
KOBANZA_SAME_FIELD(SYSTEMTIME, wDayOfWeek);
KOBANZA_SAME_FIELD(SYSTEMTIME, wDay);
KOBANZA_SAME_FIELD(SYSTEMTIME, wHour);
KOBANZA_SAME_FIELD(SYSTEMTIME, wMinute);
KOBANZA_SAME_FIELD(SYSTEMTIME, wSecond);
KOBANZA_SAME_FIELD(SYSTEMTIME, wMilliseconds);

#undef KOBANZA_SAME_FIELD
#undef KOBANZA_SAME_SIZE

static_assert(sizeof(plat::WNDPROC) == sizeof(::WNDPROC));
static_assert(sizeof(plat::HANDLE) == sizeof(::HANDLE));
}  // namespace
