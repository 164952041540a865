// Whether a window manager can make the window full screen (EWMH's _NET_WM_STATE_FULLSCREEN),
// and whether it has: on a bare X server nobody would act on the request.
#include <SDL_syswm.h>

#include <cstring>

#include "platform/sdl/sdl_backend.h"

#if defined(SDL_VIDEO_DRIVER_X11)

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

bool X11Of(SDL_Window* native, Display** display, Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (native == nullptr || !SDL_GetWindowWMInfo(native, &info) || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  *display = info.info.x11.display;
  *window = info.info.x11.window;
  return true;
}

// The atoms of a property holding a list of them (XA_ATOM), or of one window (XA_WINDOW).
bool ReadList(Display* display, Window window, const char* name, Atom type, Atom** items,
              unsigned long* count) {
  Atom actualType = None;
  int format = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display, name, False);
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format,
                         count, &after, &data) != Success ||
      actualType != type || format != 32 || data == nullptr) {
    if (data != nullptr) XFree(data);
    return false;
  }
  *items = reinterpret_cast<Atom*>(data);
  return true;
}

bool ListHas(Display* display, Window window, const char* name, Atom wanted) {
  Atom* items = nullptr;
  unsigned long count = 0;
  if (!ReadList(display, window, name, XA_ATOM, &items, &count)) return false;
  bool found = false;
  for (unsigned long i = 0; i < count; ++i) found = found || items[i] == wanted;
  XFree(items);
  return found;
}

// EWMH's proof of a running manager: the root names a window that names itself back.
bool ManagerRuns(Display* display, Window root) {
  const sdl::DisplayCall call;
  Atom* items = nullptr;
  unsigned long count = 0;
  if (!ReadList(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, &items, &count)) {
    return false;
  }
  const Window check = count > 0 ? static_cast<Window>(items[0]) : None;
  XFree(items);
  if (check == None) return false;
  Atom* back = nullptr;
  // A stale property names a window that is gone: its read fails, and this error is expected.
  int (*previous)(Display*, XErrorEvent*) =
      XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const bool named = ReadList(display, check, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, &back, &count);
  XSync(display, False);
  XSetErrorHandler(previous);
  if (!named) return false;
  const bool same = count > 0 && static_cast<Window>(back[0]) == check;
  XFree(back);
  return same;
}

}  // namespace

namespace sdl {

bool ManagerFullScreenAvailable(SDL_Window* native) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "wayland") == 0) return true;
  Display* display = nullptr;
  Window window = None;
  if (!X11Of(native, &display, &window)) return false;
  const Window root = DefaultRootWindow(display);
  return ManagerRuns(display, root) &&
         ListHas(display, root, "_NET_SUPPORTED",
                 XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
}

bool ManagerMadeFullScreen(SDL_Window* native) {
  Display* display = nullptr;
  Window window = None;
  if (!X11Of(native, &display, &window)) {
    return (SDL_GetWindowFlags(native) & SDL_WINDOW_FULLSCREEN) != 0;
  }
  return ListHas(display, window, "_NET_WM_STATE",
                 XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
}

}  // namespace sdl

#else

namespace sdl {

bool ManagerFullScreenAvailable(SDL_Window*) {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "wayland") == 0;
}

bool ManagerMadeFullScreen(SDL_Window* native) {
  return (SDL_GetWindowFlags(native) & SDL_WINDOW_FULLSCREEN) != 0;
}

}  // namespace sdl

#endif
