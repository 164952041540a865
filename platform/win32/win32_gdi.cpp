// Device contexts, bitmaps and blits, forwarded to GDI32 and USER32. Texts and the font are in
// win32_text.cpp, where code page 932 is converted.
#include "platform/win32/win32.h"
#include "platform/win32/win32_paths.h"
#include "platform/win32/win32_view.h"

using win32::As;

namespace plat {

HDC GetDC(HWND window) {
  ::HDC dc = ::GetDC(As<::HWND>(window));
  win32::NoteWindowDC(As<::HWND>(window), dc);
  return As<HDC>(dc);
}

int ReleaseDC(HWND window, HDC dc) {
  win32::ForgetWindowDC(As<::HDC>(dc));
  return ::ReleaseDC(As<::HWND>(window), As<::HDC>(dc));
}

HGDIOBJ GetStockObject(int object) { return As<HGDIOBJ>(::GetStockObject(object)); }

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  return As<HBITMAP>(::CreateCompatibleBitmap(As<::HDC>(dc), width, height));
}

HDC CreateCompatibleDC(HDC dc) { return As<HDC>(::CreateCompatibleDC(As<::HDC>(dc))); }

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  return As<HGDIOBJ>(::SelectObject(As<::HDC>(dc), As<::HGDIOBJ>(object)));
}

BOOL DeleteDC(HDC dc) { return ::DeleteDC(As<::HDC>(dc)); }

BOOL DeleteObject(HGDIOBJ object) { return ::DeleteObject(As<::HGDIOBJ>(object)); }

// A file is loaded from where the game's files live; one that fails is told once the window
// shows.
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags) {
  if ((flags & LR_LOADFROMFILE) == 0) {
    return ::LoadImageA(As<::HINSTANCE>(instance), name, type, width, height, flags);
  }
  std::wstring path;
  bool readOnly = false;
  HANDLE image = nullptr;
  if (win32::Locate(name, &path, &readOnly)) {
    image = ::LoadImageW(As<::HINSTANCE>(instance), path.c_str(), type, width, height, flags);
  }
  if (image == nullptr) win32::NoteLoadFailure(path);
  return image;
}

// A copy into the game's window goes through the view, which scales it.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  if (win32::PresentBlit(As<::HDC>(dst), x, y, width, height, As<::HDC>(src), srcX, srcY, rop))
    return TRUE;
  return ::BitBlt(As<::HDC>(dst), x, y, width, height, As<::HDC>(src), srcX, srcY, rop);
}

int SetBkMode(HDC dc, int mode) { return ::SetBkMode(As<::HDC>(dc), mode); }

COLORREF SetTextColor(HDC dc, COLORREF color) { return ::SetTextColor(As<::HDC>(dc), color); }

}  // namespace plat
