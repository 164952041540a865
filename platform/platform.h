// The window-system operations the game calls, with Win32 names, numbers and layouts.
// Every backend (win32, sdl, script) defines all of them; the game includes nothing else.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

namespace plat {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using ULONG = std::uint32_t;
using BOOL = int;
using LONG = std::int32_t;
using SHORT = std::int16_t;
using ATOM = std::uint16_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;
using MMRESULT = UINT;
using LPCSTR = const char*;
using LPSTR = char*;
using HANDLE = void*;

struct Window;
struct DeviceContext;
struct GdiObject;
struct Instance;
struct Icon;
struct Menu;
struct SecurityAttributes;
struct Overlapped;
using HWND = Window*;
using HDC = DeviceContext*;
using HGDIOBJ = GdiObject*;
using HBITMAP = GdiObject*;
using HFONT = GdiObject*;
using HBRUSH = GdiObject*;
using HINSTANCE = Instance*;
using HICON = Icon*;
using HCURSOR = Icon*;
using HMENU = Menu*;
using LPSECURITY_ATTRIBUTES = SecurityAttributes*;
using LPOVERLAPPED = Overlapped*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

struct POINT {
  LONG x;
  LONG y;
};

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};

struct JOYINFOEX {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwXpos;
  DWORD dwYpos;
  DWORD dwZpos;
  DWORD dwRpos;
  DWORD dwUpos;
  DWORD dwVpos;
  DWORD dwButtons;
  DWORD dwButtonNumber;
  DWORD dwPOV;
  DWORD dwReserved1;
  DWORD dwReserved2;
};
static_assert(sizeof(JOYINFOEX) == 52);

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

// 100-ns intervals since 1601-01-01 UTC.
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

inline constexpr int MAX_PATH = 260;
struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  char cFileName[MAX_PATH];
  char cAlternateFileName[14];
};

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
         (static_cast<COLORREF>(b) << 16);
}
constexpr WORD LOWORD(WPARAM value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
  return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
// A mouse message's client coordinates, signed (windowsx.h's GET_X_LPARAM and GET_Y_LPARAM).
constexpr int GET_X_LPARAM(LPARAM lParam) { return static_cast<SHORT>(lParam & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM lParam) { return static_cast<SHORT>((lParam >> 16) & 0xFFFF); }

// Resource names given by number, as MAKEINTRESOURCE makes them.
inline const LPCSTR IDI_APPLICATION = reinterpret_cast<LPCSTR>(32512);
inline const LPCSTR IDC_ARROW = reinterpret_cast<LPCSTR>(32512);
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(-1);

// Window styles and show commands.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_EX_LEFT = 0x00000000;
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_SHOWDEFAULT = 10;

// Messages.
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
// The first message number free for the program's own use.
inline constexpr UINT WM_APP = 0x8000;
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr UINT PM_REMOVE = 0x0001;

// Waiting.
inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
inline constexpr DWORD QS_ALLINPUT = 0x04FF;
inline constexpr int THREAD_PRIORITY_LOWEST = -2;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;

// Virtual keys (the letters are their ASCII capitals). KOBANZA_KEYS below lists those the game
// knows.
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;

// Message boxes.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONWARNING = 0x0030;
inline constexpr int IDOK = 1;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Drawing.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int FW_MEDIUM = 500;
inline constexpr DWORD DEFAULT_CHARSET = 1;
inline constexpr DWORD SHIFTJIS_CHARSET = 128;
inline constexpr DWORD OUT_DEFAULT_PRECIS = 0;
inline constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
inline constexpr DWORD PROOF_QUALITY = 2;
inline constexpr DWORD DEFAULT_PITCH = 0;
inline constexpr DWORD FF_MODERN = 0x30;
inline constexpr DWORD VARIABLE_PITCH = 2;
inline constexpr DWORD FF_SWISS = 0x20;
inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT LR_LOADFROMFILE = 0x0010;
inline constexpr UINT LR_CREATEDIBSECTION = 0x2000;

// Joystick.
inline constexpr UINT JOYSTICKID1 = 0;
inline constexpr DWORD JOY_RETURNX = 0x01;
inline constexpr DWORD JOY_RETURNY = 0x02;
inline constexpr DWORD JOY_RETURNBUTTONS = 0x80;
inline constexpr MMRESULT JOYERR_NOERROR = 0;
inline constexpr MMRESULT JOYERR_PARMS = 165;
inline constexpr MMRESULT JOYERR_UNPLUGGED = 167;
// Sent to the window when the first joystick moves, as a captured joystick does on Windows.
inline constexpr UINT MM_JOY1MOVE = 0x3A0;
inline constexpr MMRESULT TIMERR_NOERROR = 0;

// Files.
inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD FILE_SHARE_READ = 0x00000001;
inline constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
inline constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x00000400;
inline constexpr DWORD BCRYPT_USE_SYSTEM_PREFERRED_RNG = 0x00000002;
inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x00000008;

// What GetLastError returns after a failed file operation. The POSIX backends give
// ERROR_BAD_FILE_TYPE for a name that is not a regular file (a folder, a FIFO, a device).
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_NO_MORE_FILES = 18;
inline constexpr DWORD ERROR_WRITE_PROTECT = 19;
inline constexpr DWORD ERROR_SHARING_VIOLATION = 32;
inline constexpr DWORD ERROR_HANDLE_EOF = 38;
inline constexpr DWORD ERROR_HANDLE_DISK_FULL = 39;
inline constexpr DWORD ERROR_FILE_EXISTS = 80;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr DWORD ERROR_BAD_FILE_TYPE = 222;
inline constexpr DWORD ERROR_FILE_TOO_LARGE = 223;
// A file's contents are not what they must be (a foreign or damaged file).
inline constexpr DWORD ERROR_INVALID_DATA = 13;
// A file stands where a folder of the path should be.
inline constexpr DWORD ERROR_DIRECTORY = 267;
// A file too short or too damaged to be what it should be.
inline constexpr DWORD ERROR_FILE_CORRUPT = 1392;
// The path's symbolic links go round in a loop.
inline constexpr DWORD ERROR_CANT_RESOLVE_FILENAME = 1921;

// Windows and messages.
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR caption, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* param);
BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
BOOL WaitMessage();
// Queues a message for the window's thread; safe from any thread (the hint's worker posts its
// answers, so a loop that waits for messages wakes).
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Waits for a message or for the timeout; the game passes no handles.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                DWORD milliseconds, DWORD wakeMask);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL DestroyWindow(HWND window);
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Drawing.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HGDIOBJ GetStockObject(int object);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HDC CreateCompatibleDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteDC(HDC dc);
BOOL DeleteObject(HGDIOBJ object);
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags);
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
int SetBkMode(HDC dc, int mode);
COLORREF SetTextColor(HDC dc, COLORREF color);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length);

// The hint's worker thread and the event it sleeps on. A backend that keeps the game on one
// thread (the script, so replays repeat) creates neither and returns nullptr.
using LPTHREAD_START_ROUTINE = DWORD (*)(void* parameter);
HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, std::size_t stackSize,
                    LPTHREAD_START_ROUTINE start, void* parameter, DWORD flags, DWORD* threadId);
HANDLE CreateEventA(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState,
                    LPCSTR name);
BOOL SetEvent(HANDLE event);
// On a thread: waits for it to end; on an event: waits for it and, being auto-reset, resets it.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
// The thread's share of the processor beside the others of the process; FALSE where the
// system refuses it (a raise needs rights that a player has not).
BOOL SetThreadPriority(HANDLE thread, int priority);

// Input and time.
SHORT GetAsyncKeyState(int virtualKey);
// The longest time in ms between the two clicks of a double click, as the player's system has it.
UINT GetDoubleClickTime();
MMRESULT joyGetPosEx(UINT joystick, JOYINFOEX* info);
DWORD timeGetTime();
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);
void GetLocalTime(SYSTEMTIME* time);

// Files and texts.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD disposition, DWORD flags, HANDLE templateFile);
BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* done, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* done, LPOVERLAPPED overlapped);
BOOL FlushFileBuffers(HANDLE file);
BOOL CloseHandle(HANDLE object);
BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);
BOOL DeleteFileA(LPCSTR name);
// Names matching a pattern with * and ? in its last part; INVALID_HANDLE_VALUE when none.
HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* found);
BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* found);
BOOL FindClose(HANDLE find);
void GetSystemTimeAsFileTime(FILETIME* now);
// Random bytes from the system; 0 on success. The game passes no algorithm handle.
LONG BCryptGenRandom(void* algorithm, BYTE* buffer, ULONG size, ULONG flags);
void Sleep(DWORD milliseconds);
DWORD GetLastError();
void SetLastError(DWORD error);
// Where the game's files live is the platform's choice: portable beside the program when its
// folder says so, else installed, with the player's own file kept in the player's folder. The
// game names that file and the installed template it starts from, once at start-up before it
// opens any file; every other name it uses is its installed data. Makes the player's folder
// and, when the file is missing there, seeds it from the template: 120 bytes, the template's
// whole 24-byte records and zeros past them, so a short template never seeds a short file;
// FALSE, with the reason for GetLastError, when that cannot be done.
BOOL PreparePlayerFile(LPCSTR name, LPCSTR templateName);
// The languages the player reads, most wanted first, for the game to choose its texts once at
// start: codes such as "ja", "en_US.UTF-8" or "ja-JP", each ended by a NUL, the list by an empty
// one. The player's own choice first (--lang, KOBANZA_LANG), then the desktop's: on Windows the
// user's UI languages, on SDL the locale as gettext reads it (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG) or else SDL's preferred locales; on the script backend the script's lang, else Japanese.
// Returns how many codes were written.
DWORD GetPlayerLanguages(LPSTR buffer, DWORD size);
// Where a name the game passes is opened, for messages: the full path on the desktop backends
// ('/' separators on POSIX), and on the script backend the path within its run folder. The
// length written, without the terminator; the size needed when buffer is too small; 0 on failure.
DWORD GetFullPathNameA(LPCSTR name, DWORD size, LPSTR buffer, LPSTR* filePart);
DWORD GetCurrentProcessId();
// The variable's value and its length without the terminator; the size needed when buffer is
// too small; 0 when it is not set.
DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size);
// A line for whoever watches the program: the debugger on Windows, stderr elsewhere.
void OutputDebugStringA(LPCSTR text);
int lstrlenA(LPCSTR text);
// wsprintf's conversions are a subset of printf's, so the compiler checks every format the game
// passes against its arguments; the v-form is for the game's own formatting helpers.
__attribute__((format(printf, 2, 3))) int wsprintfA(LPSTR buffer, LPCSTR format, ...);
__attribute__((format(printf, 2, 0))) int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args);

}  // namespace plat

// The one list of the keys the game knows: X(name, virtual-key code, script name, SDL scancode
// suffix). The game polls KOBANZA_POLLED_KEYS in this order, one logical button each, and reads
// the others from WM_KEYDOWN; the backends build their key tables from KOBANZA_KEYS.
#define KOBANZA_POLLED_KEYS(X)             \
  X(Up, plat::VK_UP, "up", UP)             \
  X(Down, plat::VK_DOWN, "down", DOWN)     \
  X(Left, plat::VK_LEFT, "left", LEFT)     \
  X(Right, plat::VK_RIGHT, "right", RIGHT) \
  X(A, 0x41, "a", A)                       \
  X(S, 0x53, "s", S)                       \
  X(D, 0x44, "d", D)                       \
  X(H, 0x48, "h", H)                       \
  X(Z, 0x5A, "z", Z)                       \
  X(Backspace, plat::VK_BACK, "backspace", BACKSPACE)
#define KOBANZA_MESSAGE_KEYS(X) X(Escape, plat::VK_ESCAPE, "escape", ESCAPE)
#define KOBANZA_KEYS(X) KOBANZA_POLLED_KEYS(X) KOBANZA_MESSAGE_KEYS(X)

// The game's entry, defined by the game; each backend's process entry calls it.
int WinMain(plat::HINSTANCE instance, plat::HINSTANCE previousInstance, plat::LPSTR commandLine,
            int showCommand);
