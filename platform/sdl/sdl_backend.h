// What the files of the SDL backend share among themselves; nothing outside platform/sdl/ sees it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace sdl {

// --help and --version: prints the answer and returns 0, the code the process then exits with;
// 2 for a --lang no catalogue speaks, told on stderr. -1 when the game is to start; a --lang
// is then kept for GetPlayerLanguages.
int AnswerCommandLine(int argc, char** argv);
// The language --lang chose, or nullptr.
const char* LanguageOption();

// SDL's settings (its "hints") for the game's window, before SDL_Init; and those that depend on
// the video driver SDL_Init chose, right after it.
void ChooseSdlSettings();
void ChooseDriverSettings(const char* driver);
// The player named SDL's video driver (SDL_VIDEODRIVER); otherwise the game chooses.
bool PlayerChoseDriver();
// Gives the native window the game's icon, drawn at build time.
void SetWindowIcon(SDL_Window* native);

// The native window of the game's one window; null while none exists.
SDL_Window* NativeWindow();

// The window's picture (the buffer every frame lands in) and its client size; null while there
// is no window.
const std::uint32_t* WindowPicture(int* width, int* height);
// Shows the picture whole, with the open message box over it, if any.
void Present();
// Shows it again after the screen lost it (an expose), once a frame has arrived.
void PresentIfShown();
// A point of the native window (as SDL reports the mouse) in the game's client coordinates:
// the same point at scale 1 in a window. Every mouse position the backend hands on goes
// through here. False when it lies outside the picture (full screen's black border), the point
// then clamped to the picture's nearest edge; such a point reaches neither the game nor a box.
bool WindowToClient(int windowX, int windowY, int* clientX, int* clientY);
// Alt+Enter: full screen, the picture integer-scaled and centred on black, or back.
void ToggleFullScreen();
// A window manager that can make the window full screen runs (Wayland's compositor always
// can); and it has made it so, whoever asked.
bool ManagerFullScreenAvailable(SDL_Window* native);
bool ManagerMadeFullScreen(SDL_Window* native);
// After the window moved, changed size or was exposed: takes up a full screen the window
// manager made or ended by itself.
void FollowWindowManager();

// Brings a hidden or minimised window back, so that a box over it can be seen and answered.
void EnsureShown();

// Turns one SDL event into window messages, or hands it to the open message box.
void HandleEvent(const SDL_Event& event);

// A signal asked the game to end: the open box closes with the answer that does nothing, no
// box opens again, and the window gets WM_CLOSE, as from the close box.
bool StopRequested();
// Asks for that end from any thread (the signal watch): SDL_QUIT, and the loop's wait woken.
void RequestStop();

// The watch over the display and the signals, for the whole run. Around SDL_Init a display that
// accepts the connection but never answers would hold the game for ever, so the watch ends the
// process with one line and exit code 1 after a few seconds; a termination signal meanwhile
// ends it at once, as nothing needs saving yet. From EndStartWatch on (right after SDL_Init
// whatever it returned), a signal asks the game to end, and the process ends a second later if
// the game has not; a call into the display that takes a few seconds ends it with one line.
void WatchStart();
void EndStartWatch();
// Around a call that waits for the display server (a present, a pump, a round trip): one that
// never returns is the watch's to end.
struct DisplayCall {
  DisplayCall();
  ~DisplayCall();
  DisplayCall(const DisplayCall&) = delete;
  DisplayCall& operator=(const DisplayCall&) = delete;
  bool outermost;
};

// MessageBoxA's box for a text already in UTF-8: the backend's own notices, whose file names
// need not fit code page 932.
int ShowBoxUtf8(const std::string& caption, const std::string& body, plat::UINT type);
// Called once the window is shown: the sheets that failed to load, or a missing Japanese face,
// in one box, once, when stderr reaches no terminal (a game started from a menu), since their
// lines there go unseen.
void TellLoadFailures();
// The start's last steps, once the window shows its first picture: the text face looked up and
// the joystick opened.
void FinishStart();

// The message box currently open; its event and drawing hooks. Set by MessageBoxA.
struct OpenBox;
void SetOpenBox(OpenBox* box);
OpenBox* CurrentBox();
void BoxHandleEvent(OpenBox& box, const SDL_Event& event);
// Draws the box over a 0x00RRGGBB picture of the window's size.
void BoxDraw(const OpenBox& box, std::uint32_t* pixels, int width, int height);

// The game's key table: a scancode's virtual-key code (0 for keys the game does not know),
// and back (SDL_SCANCODE_UNKNOWN).
int VirtualKeyOf(SDL_Scancode scancode);
SDL_Scancode ScancodeOf(int virtualKey);

// Lets go of the joystick that joyGetPosEx opened; before SDL_Quit.
void CloseJoystick();
// Whether joyGetPosEx holds a joystick open, whose device the waits must then keep reading.
bool JoystickOpen();

// Puts rectangle r of the window's framebuffer on an X11 display without waiting for the
// server; false where SDL is not on X11 or the framebuffer is not in the visual's format, and
// SDL's own update must do it.
bool PutOnDisplay(SDL_Window* window, const SDL_Surface* target, const SDL_Rect& r);
// Lets go of what PutOnDisplay made for the window; before the window is destroyed.
void ForgetDisplayPut();

// Waits on the display connection until deadlineNs (MonotonicNs) or until it has events: 1 for
// events, 0 when the time ran out, -1 when SDL is not on X11 and only SDL can wait.
int WaitOnDisplay(Uint64 deadlineNs);
// Messages posted from other threads (sdl_post.cpp): the eventfd each post wakes, which the
// wait on the display watches too, and the move of the posts into the queue, on the main thread.
int PostedWakeFd();
void TakePosted();

// Where SDL may run on X11: an X error that only says a client message found its window gone
// no longer ends the process. Before SDL_Init; other errors reach the handler as before.
void GuardX11Errors();

// The monotonic clock behind timeGetTime, with the full 64 bits.
Uint64 MonotonicNs();
// When a wait of timeoutMs, counted the way the caller counted it, ends.
Uint64 WaitDeadlineNs(plat::DWORD timeoutMs);

}  // namespace sdl
