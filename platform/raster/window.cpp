// Window classes, the one window and its lifetime, and the window's device context.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/backend_hooks.h"
#include "platform/raster/frame_record.h"
#include "platform/raster/objects.h"
#include "platform/raster/raster.h"

namespace {

struct WindowClass {
  std::string name;
  plat::WNDPROC proc;
};

// Atoms start where Windows starts string atoms, so a small integer is never taken for one.
constexpr plat::ATOM kFirstAtom = 0xC000;
// Client areas larger than this are clamped: the surface is allocated at that size.
constexpr int kMaxClientSide = 8192;

struct WindowState {
  std::vector<WindowClass> classes;
  std::unique_ptr<plat::Window> window;
  plat::DeviceContext screenDc;
  bool screenDcReady = false;
};

WindowState& State() {
  static WindowState state;
  return state;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Class names match whatever their ASCII case, as on Windows.
bool SameClassName(const std::string& known, const char* name) {
  std::size_t i = 0;
  for (; i < known.size() && name[i] != '\0'; ++i) {
    if (AsciiLower(known[i]) != AsciiLower(name[i])) return false;
  }
  return i == known.size() && name[i] == '\0';
}

// Class names may be given as atoms (MAKEINTATOM): pointer values below 0x10000.
const WindowClass* FindClass(plat::LPCSTR name) {
  auto& classes = State().classes;
  auto value = reinterpret_cast<std::uintptr_t>(name);
  if (value == 0) return nullptr;
  if (value < 0x10000) {
    std::size_t index = value - kFirstAtom;
    return value >= kFirstAtom && index < classes.size() ? &classes[index] : nullptr;
  }
  for (const auto& c : classes) {
    if (SameClassName(c.name, name)) return &c;
  }
  return nullptr;
}

int ClampSide(int side) {
  if (side < 1) return 1;
  return side > kMaxClientSide ? kMaxClientSide : side;
}

// Opaque non-null handles for icons and cursors; the backends draw none.
plat::Icon* DummyIcon() {
  static char icon;
  return reinterpret_cast<plat::Icon*>(&icon);
}

}  // namespace

namespace raster {

bool IsLiveWindow(const void* window) {
  return window != nullptr && window == State().window.get();
}

plat::HWND CurrentWindow() {
  plat::Window* w = State().window.get();
  return w != nullptr && !w->destroying ? w : nullptr;
}

void InvalidateWindow(plat::HWND window) {
  if (!IsLiveWindow(window)) return;
  InvalidateSurface(window->surface);
}

}  // namespace raster

namespace {

// The finished frame goes to the backend with where it changed; from here on changes count
// from this frame.
void PresentFrame(plat::HWND window) {
  plat::GdiObject& surface = window->surface;
  const raster::Rect client{0, 0, surface.width, surface.height};
  const raster::RectList& changed = raster::ChangesToPresent(surface);
  const bool whole = changed.count == 1 && raster::SameRect(changed.rects[0], client);
  backend::PresentFrame(window, backend::Frame{raster::PixelData(surface), surface.width,
                                               surface.height, changed, whole});
  raster::ChangesPresented(surface);
}

// Undoes a window that never received WM_CREATE.
void Discard(plat::HWND window) {
  raster::ForgetBitmap(window->surface);
  window->dc.bitmap = nullptr;
  raster::ReleaseSelections(&window->dc);
  raster::UnregisterDc(&window->dc);
  State().window.reset();
}

}  // namespace

namespace plat {

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
  if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXA)) return 0;
  if (windowClass->lpfnWndProc == nullptr || windowClass->lpszClassName == nullptr) return 0;
  if (reinterpret_cast<std::uintptr_t>(windowClass->lpszClassName) < 0x10000) return 0;
  if (FindClass(windowClass->lpszClassName) != nullptr) return 0;
  auto& classes = State().classes;
  if (classes.size() >= 0x10000 - kFirstAtom) return 0;
  classes.push_back(WindowClass{windowClass->lpszClassName, windowClass->lpfnWndProc});
  return static_cast<ATOM>(kFirstAtom + classes.size() - 1);
}

HICON LoadIconA(HINSTANCE, LPCSTR) { return DummyIcon(); }
HCURSOR LoadCursorA(HINSTANCE, LPCSTR) { return DummyIcon(); }

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (rect == nullptr) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

// The backends draw no frame, so the client area is the whole window.
BOOL AdjustWindowRectEx(RECT* rect, DWORD, BOOL, DWORD) { return rect != nullptr ? TRUE : FALSE; }

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR caption, DWORD, int x, int y, int width,
                     int height, HWND, HMENU, HINSTANCE, void*) {
  const WindowClass* windowClass = FindClass(className);
  if (windowClass == nullptr || State().window != nullptr) return nullptr;

  auto window = std::make_unique<Window>();
  window->proc = windowClass->proc;
  window->clientWidth = ClampSide(width);
  window->clientHeight = ClampSide(height);
  // The pixels are the backend's buffer, offered below.
  raster::InitBitmap(&window->surface, 0, 0, 0, raster::kWindowSurfaceName);
  window->surface.width = window->clientWidth;
  window->surface.height = window->clientHeight;
  window->surface.stock = true;
  window->surface.window = true;
  raster::InitDc(&window->dc, raster::DcKind::Window, window.get());
  window->dc.bitmap = &window->surface;
  window->surface.selectedInto = &window->dc;
  HWND handle = window.get();
  raster::RegisterDc(&window->dc);
  State().window = std::move(window);

  std::uint32_t* buffer = backend::OnWindowCreated(
      handle, x, y, handle->clientWidth, handle->clientHeight, caption != nullptr ? caption : "");
  if (buffer == nullptr) {
    Discard(handle);
    return nullptr;
  }
  std::fill_n(buffer, static_cast<std::size_t>(handle->clientWidth) * handle->clientHeight,
              0xFFFFFFu);
  handle->surface.offered = buffer;
  if (raster::SendMessage(handle, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  return handle;
}

BOOL ShowWindow(HWND window, int command) {
  if (!raster::IsLiveWindow(window)) return FALSE;
  BOOL wasVisible = window->visible ? TRUE : FALSE;
  window->visible = command != SW_HIDE;
  backend::OnShowWindow(window, command);
  return wasVisible;
}

BOOL UpdateWindow(HWND window) { return raster::IsLiveWindow(window) ? TRUE : FALSE; }

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}

BOOL DestroyWindow(HWND window) {
  if (!raster::IsLiveWindow(window) || window->destroying) return FALSE;
  window->destroying = true;
  raster::SendMessage(window, WM_DESTROY, 0, 0);
  backend::OnWindowDestroyed(window);
  raster::PurgeMessages(window);
  Discard(window);  // the surface dies with the window
  return TRUE;
}

HDC GetDC(HWND window) {
  if (window == nullptr) {
    auto& state = State();
    if (!state.screenDcReady) {
      raster::InitDc(&state.screenDc, raster::DcKind::Screen, nullptr);
      raster::RegisterDc(&state.screenDc);
      state.screenDcReady = true;
    }
    return &state.screenDc;
  }
  if (!raster::IsLiveWindow(window)) return nullptr;
  return &window->dc;
}

int ReleaseDC(HWND window, HDC dc) {
  if (window == nullptr) return dc == &State().screenDc ? 1 : 0;
  if (!raster::IsLiveWindow(window) || dc != &window->dc) return 0;
  if (dc->drawn) {
    dc->drawn = false;
    PresentFrame(window);
  }
  return 1;
}

}  // namespace plat
