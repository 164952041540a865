// The process entry on SDL: finds the game's files, sets SDL up for a software window and runs
// the game's WinMain.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/posix/paths.h"
#include "platform/posix/posix.h"
#include "platform/sdl/sdl_backend.h"
#include "texts/texts.h"

namespace {

// Stands for the module handle; the game only passes it back to the platform.
char moduleTag;

// SDL_VIDEODRIVER names one driver or a comma-separated list of them.
bool AskedFor(const char* driver) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked == nullptr) return false;
  const std::string list = std::string(",") + asked + ",";
  return list.find(std::string(",") + driver + ",") != std::string::npos;
}

// With no display to reach SDL falls back to drivers that show nothing, and the game would
// run unseen until killed. Those only when asked for.
bool DriverShowsAWindow() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  if (std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0) return true;
  return AskedFor(driver);
}

void ReportNoDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 == nullptr || x11[0] == '\0') && (wayland == nullptr || wayland[0] == '\0')) {
    std::fprintf(
        stderr,
        "kobanza: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)\n");
  } else {
    std::fprintf(stderr, "kobanza: cannot reach the display (DISPLAY=%s, WAYLAND_DISPLAY=%s)\n",
                 x11 != nullptr ? x11 : "", wayland != nullptr ? wayland : "");
  }
}

// SDL opens an input method on the display, which reads the locale's whole compose table first
// (half a megabyte for en_US.UTF-8, 10 ms before the window can map). The game reads keys, never
// composed text: an empty table while SDL starts, set before the watch thread exists, and taken
// away after, so nothing the game starts inherits it. A table the player named is read as asked.
// Only for X11: Wayland's keyboard library refuses /dev/null as a table, and says so on stderr.
bool SkipComposeTable() {
  if (std::getenv("XCOMPOSEFILE") != nullptr) return false;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool x11Only =
      driver != nullptr ? std::strcmp(driver, "x11") == 0 : wayland == nullptr || *wayland == '\0';
  if (!x11Only) return false;
  setenv("XCOMPOSEFILE", "/dev/null", 1);
  return true;
}

}  // namespace

namespace sdl {

// What the window's first picture does not need waits until it is up: the face is looked up
// (fontconfig reads its whole configuration) and the joystick found only then, so the window
// maps sooner. The face still comes before the first text and before a missing one is told.
void FinishStart() {
  char codes[512];
  if (plat::GetPlayerLanguages(codes, sizeof codes) == 0) codes[0] = '\0';
  const Language language = ChooseLanguage(codes);
  posix::ResolveFontFile(GameTextIn(language, TextFontFace), language == LanguageJa);
  // No joystick is no error: joyGetPosEx then reports it unplugged. Its events wake a loop that
  // rests, as keys do; SDL reads the device only while one is plugged in.
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) SDL_JoystickEventState(SDL_ENABLE);
}

}  // namespace sdl

int main(int argc, char** argv) {
  const int answered = sdl::AnswerCommandLine(argc, argv);
  if (answered >= 0) return std::fflush(stdout) == 0 ? answered : 1;
  posix::SetDiagnostics(true);
  home::UseFileRule(posix::ChooseFileRule(posix::ExecutableFolder(), KOBANZA_DATA_FROM_EXE));
  sdl::ChooseSdlSettings();
  sdl::GuardX11Errors();
  const bool composeSkipped = SkipComposeTable();
  sdl::WatchStart();
  const int initialised = SDL_Init(SDL_INIT_VIDEO);
  sdl::EndStartWatch();
  if (composeSkipped) unsetenv("XCOMPOSEFILE");
  if (initialised != 0) {
    // Neither Wayland nor X11 answered: say which display the game looked for.
    if (!sdl::PlayerChoseDriver()) {
      ReportNoDisplay();
    } else {
      std::fprintf(stderr, "kobanza: cannot open a window: %s\n", SDL_GetError());
    }
    return 1;
  }
  sdl::ChooseDriverSettings(SDL_GetCurrentVideoDriver());
  if (!DriverShowsAWindow()) {
    ReportNoDisplay();
    SDL_Quit();
    return 1;
  }
  SDL_StopTextInput();

  static char commandLine[] = "";
  const int exitCode = WinMain(reinterpret_cast<plat::HINSTANCE>(&moduleTag), nullptr, commandLine,
                               plat::SW_SHOWDEFAULT);
  sdl::CloseJoystick();
  {
    const sdl::DisplayCall call;
    SDL_Quit();
  }
  return exitCode;
}
