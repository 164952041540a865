// The process entry on SDL: sets SDL up for a software window and runs the game's WinMain.
#include <cstdio>

#include "platform/sdl/sdl_backend.h"

namespace {

// Stands for the module handle; the game only passes it back to the platform.
char moduleTag;

}  // namespace

int main() {
  // The GL-backed window surface costs several times the CPU of the plain X11 path.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The close box must reach the game as WM_CLOSE, not end the process behind its back.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "kobanza: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  // No joystick is no error: joyGetPosEx then reports it unplugged.
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) SDL_JoystickEventState(SDL_IGNORE);
  SDL_StopTextInput();

  static char commandLine[] = "";
  const int exitCode = WinMain(reinterpret_cast<plat::HINSTANCE>(&moduleTag), nullptr, commandLine,
                               plat::SW_SHOWDEFAULT);
  sdl::CloseJoystick();
  SDL_Quit();
  return exitCode;
}
