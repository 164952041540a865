// The SDL backend's X error handler, on a real X server (run it under xvfb-run): a client message
// from a second connection that the server reads after the first destroyed its window, as
// SDL's wake-up can be at exit, must not end the process; any other error still reaches the
// handler that was there before. Checked after SDL_Quit, which closes its wake-up connection
// only after putting back the handler it found at SDL_Init.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>

#include "platform/sdl/sdl_backend.h"

namespace {

int errorsSeen = 0;
unsigned char lastRequest = 0;

// Stands in for the handler SDL finds at SDL_Init (Xlib's own would end the process).
int Record(Display*, XErrorEvent* error) {
  ++errorsSeen;
  lastRequest = error->request_code;
  return 0;
}

// A client message to the window, on the given connection, and a round trip for its answer.
void SendClientMessage(Display* display, Window window) {
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 8;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

bool Expect(bool holds, const char* what) {
  std::printf("%s: %s\n", holds ? "ok" : "FAIL", what);
  return holds;
}

}  // namespace

int main() {
  XSetErrorHandler(Record);
  sdl::GuardX11Errors();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "x11_errors_test: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Quit();
  Display* owner = XOpenDisplay(nullptr);
  Display* waker = XOpenDisplay(nullptr);
  if (owner == nullptr || waker == nullptr) {
    std::fprintf(stderr, "x11_errors_test: cannot open the display\n");
    return 1;
  }
  const Window window = XCreateSimpleWindow(owner, DefaultRootWindow(owner), 0, 0, 10, 10, 0, 0, 0);
  XSync(owner, False);
  SendClientMessage(waker, window);
  bool ok = Expect(errorsSeen == 0, "a client message to a live window");

  XDestroyWindow(owner, window);
  XSync(owner, False);
  SendClientMessage(waker, window);
  ok &= Expect(errorsSeen == 0, "a client message to a window destroyed meanwhile is let go");

  XMapWindow(waker, window);
  XSync(waker, False);
  ok &= Expect(errorsSeen == 1 && lastRequest == X_MapWindow,
               "another request on the gone window reaches the previous handler");

  XCloseDisplay(waker);
  XCloseDisplay(owner);
  return ok ? 0 : 1;
}
