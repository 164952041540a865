// Where SDL runs on X11: one harmless X error of SDL's own must not end the game.
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xproto.h>
#endif

#include "platform/sdl/sdl_backend.h"

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

XErrorHandler chainedHandler = nullptr;

// SDL wakes its own waits with an event sent to the window over a second connection; when the
// window is destroyed just after (the quit box answered), the X server may see the destroy
// first and answer the send with BadWindow, which Xlib's default handler turns into exit(1).
// That send had nothing left to wake: let it pass, and every other error go on as before.
int IgnoreSendToGoneWindow(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return chainedHandler != nullptr ? chainedHandler(display, error) : 0;
}

}  // namespace

namespace sdl {

void GuardX11Errors() {
  // After SDL_Init, which puts its own handler in front of Xlib's: ours goes in front of both.
  XErrorHandler previous = XSetErrorHandler(IgnoreSendToGoneWindow);
  if (previous != IgnoreSendToGoneWindow) chainedHandler = previous;
}

}  // namespace sdl

#else

namespace sdl {

void GuardX11Errors() {}

}  // namespace sdl

#endif
