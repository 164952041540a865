// Xlib's error handler, before SDL opens its display connections. SDL wakes its own event wait
// with a client message sent to the game window from a second connection; the X server may read
// that connection only after the first one destroyed the window, and Xlib's default handler then
// ends the process on the BadWindow, which SDL_Quit collects when it closes that connection.
#include <SDL.h>

#include "platform/sdl/sdl_backend.h"

#if defined(SDL_VIDEO_DRIVER_X11)

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

XErrorHandler previousHandler = nullptr;

// A client message to a window that is gone has nobody to reach: nothing is lost. Every other
// error goes on to the handler that was there before.
int OnXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

namespace sdl {

void GuardX11Errors() {
  // SDL chains to the handler it finds at SDL_Init and puts that one back when it quits.
  if (previousHandler == nullptr) previousHandler = XSetErrorHandler(OnXError);
}

}  // namespace sdl

#else

namespace sdl {

void GuardX11Errors() {}

}  // namespace sdl

#endif
