// How SDL is asked to behave, before it starts: set in one place so a test can read it back.
#include "platform/sdl/sdl_backend.h"

namespace sdl {

void ChooseHints() {
  // The GL-backed window surface costs several times the CPU of the plain X11 path.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The close box must reach the game as WM_CLOSE, not end the process behind its back.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The click that brings the window to the front is a click of the game as well, as on
  // Windows: a player clicking a tile of the window behind does not click twice.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

}  // namespace sdl
