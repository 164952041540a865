// How SDL is asked to behave, before it starts and once its video driver is known: set in one
// place so a test can read it back.
#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_backend.h"

namespace sdl {

namespace {

// The desktop entry's name, io.github.kobanza.Kobanza.desktop, without its suffix.
constexpr char kDesktopId[] = "io.github.kobanza.Kobanza";

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

}  // namespace

bool PlayerChoseDriver() { return Set("SDL_VIDEODRIVER"); }

void ChooseSdlSettings() {
  // A Wayland session, which names its compositor, gets a native window; anything else X11
  // (and there a Wayland library that would complain of no session stays quiet). Never the
  // drivers that show nothing, unless the player asks for them.
  if (!PlayerChoseDriver()) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, Set("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
  }
  // A Wayland compositor finds the window's desktop entry, and with it the icon and the name
  // in its task list, by the app id; SDL would give the executable's name.
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
  // The close box must reach the game as WM_CLOSE, not end the process behind its back.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The click that brings the window to the front is a click of the game as well, as on
  // Windows: a player clicking a tile of the window behind does not click twice.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // A puzzle left on screen is no film: the screensaver and the display's power saving may come
  // as they would for any other window (SDL holds them off by default).
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
}

void ChooseDriverSettings(const char* driver) {
  // On X11 the plain image path costs a fraction of the CPU of the GL-backed window surface,
  // and the drivers that show nothing need no GL stack either. SDL's Wayland driver has no
  // plain path: without the GL one there is no surface at all.
  if (driver != nullptr && std::strcmp(driver, "wayland") != 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
}

}  // namespace sdl
