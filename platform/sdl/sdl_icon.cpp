// The window's icon, for the window manager's title bar and task list (on X11 the window's
// _NET_WM_ICON; a Wayland compositor takes it from the desktop entry instead).
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_icon.h"

namespace sdl {

void SetWindowIcon(SDL_Window* native) {
  if (native == nullptr) return;
  // SDL copies the pixels into the window's property, so the surface only lends them.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<unsigned char*>(kWindowIcon), kWindowIconSize, kWindowIconSize, 32,
      kWindowIconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(native, icon);
  SDL_FreeSurface(icon);
}

}  // namespace sdl
