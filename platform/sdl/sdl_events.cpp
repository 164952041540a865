// SDL events become window messages: keys, the left mouse button, activation, the close box,
// exposes. The loop's waits block in SDL's event wait.
#include <climits>
#include <cstdlib>

#include "platform/raster/backend_hooks.h"
#include "platform/raster/raster.h"
#include "platform/sdl/sdl_backend.h"

namespace {

sdl::OpenBox* openBox = nullptr;
// Set by the first SDL_QUIT, which a termination signal brings.
bool stopRequested = false;

void Post(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
  if (plat::HWND window = raster::CurrentWindow())
    raster::PostMessage(window, message, wParam, lParam);
}

void HandleKeyDown(const SDL_KeyboardEvent& key) {
  const int virtualKey = sdl::VirtualKeyOf(key.keysym.scancode);
  if (virtualKey == 0) return;
  // Repeat count 1; bit 30 tells an auto-repeat from a first press, as Win32 does.
  const plat::LPARAM lParam = 1 | (key.repeat ? (1L << 30) : 0);
  Post(plat::WM_KEYDOWN, static_cast<plat::WPARAM>(virtualKey), lParam);
}

// The left button as Win32 reports it: client coordinates, and the buttons down after the
// change. The other buttons mean nothing to the game.
void HandleMouseButton(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT) return;
  int x = 0, y = 0;
  // Full screen's black border is not the client area: Windows would not tell the window.
  if (!sdl::WindowToClient(button.x, button.y, &x, &y)) return;
  const plat::LPARAM lParam =
      plat::MAKELPARAM(static_cast<plat::WORD>(x), static_cast<plat::WORD>(y));
  if (button.state == SDL_PRESSED) {
    Post(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, lParam);
  } else {
    Post(plat::WM_LBUTTONUP, 0, lParam);
  }
}

// A joystick that moves or changes its buttons tells the window, as a captured joystick does on
// Windows, so a loop that rests wakes for it. An axis tells only a move of a sixty-fourth of
// its range or more, so a stick that trembles where it rests does not keep the loop awake.
void HandleJoystick(const SDL_Event& event) {
  constexpr int kAxisStep = 1024;
  static Sint16 toldAxis[2] = {0, 0};
  if (event.type == SDL_JOYAXISMOTION) {
    if (event.jaxis.axis > 1) return;
    Sint16& told = toldAxis[event.jaxis.axis];
    if (std::abs(event.jaxis.value - told) < kAxisStep) return;
    told = event.jaxis.value;
  }
  Post(plat::MM_JOY1MOVE, 0, 0);
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Post(plat::WM_ACTIVATEAPP, 1, 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Post(plat::WM_ACTIVATEAPP, 0, 0);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      // An open box disables its owner, close box included.
      if (openBox == nullptr) Post(plat::WM_CLOSE, 0, 0);
      break;
    case SDL_WINDOWEVENT_MOVED:
      sdl::FollowWindowManager();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      sdl::FollowWindowManager();
      sdl::PresentIfShown();
      break;
    default:
      break;
  }
}

bool IsFullScreenToggle(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && !event.key.repeat && (event.key.keysym.mod & KMOD_ALT) &&
         (event.key.keysym.scancode == SDL_SCANCODE_RETURN ||
          event.key.keysym.scancode == SDL_SCANCODE_KP_ENTER);
}

// When the display's events were last looked at (a pump, or a timed wait running out, which
// would have woken for any). A look within kFreshNs of that finds nothing new and is skipped, so
// a frame costs one look at most. SDL still pumps every kPumpNs, for what it does besides
// reading the display (a signal becomes SDL_QUIT there).
Uint64 lookedAtNs = 0;
Uint64 pumpedAtNs = 0;
constexpr Uint64 kFreshNs = 2000000;
constexpr Uint64 kPumpNs = 250000000;
// How often a wait on the display reads an open joystick, whose device the display knows nothing
// of: once a frame.
constexpr Uint64 kJoystickNs = 16000000;

void Pump(Uint64 now) {
  const sdl::DisplayCall call;
  SDL_PumpEvents();
  lookedAtNs = pumpedAtNs = now;
}

// Hands over everything SDL has taken in, without looking at the display again.
void DrainEvents() {
  sdl::TakePosted();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
    sdl::HandleEvent(event);
}

bool IsBoxInput(Uint32 type) {
  return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_MOUSEBUTTONDOWN ||
         type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION || type == SDL_TEXTINPUT;
}

// Events that queue no message (mouse motion, key releases) do not end a wait. Nothing reads
// the joystick while the game waits for ever (it is inactive), so its events are off meanwhile:
// with them on SDL would read the device every millisecond.
void WaitForever() {
  const int joystickEvents = SDL_JoystickEventState(SDL_QUERY);
  SDL_JoystickEventState(SDL_IGNORE);
  while (raster::QueueEmpty()) {
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) break;  // the wait itself failed; let the caller look again
    pumpedAtNs = lookedAtNs = sdl::MonotonicNs();
    sdl::HandleEvent(event);
    DrainEvents();
  }
  SDL_JoystickEventState(joystickEvents);
}

// One wait, as a rule: on the display connection where SDL runs on X11, else SDL's own, which
// counts whole milliseconds (rounded up, so the wait ends within the millisecond it is due).
void WaitUntil(Uint64 deadline) {
  constexpr Uint64 kNsPerMs = 1000000;
  while (raster::QueueEmpty()) {
    DrainEvents();
    if (!raster::QueueEmpty()) return;
    Uint64 now = sdl::MonotonicNs();
    if (now >= deadline) return;
    const bool joystick = sdl::JoystickOpen() && deadline - now > kJoystickNs;
    const int display = sdl::WaitOnDisplay(joystick ? now + kJoystickNs : deadline);
    now = sdl::MonotonicNs();
    if (display == 0 && joystick) {
      Pump(now);
      continue;
    }
    if (display == 0) {
      lookedAtNs = now;
      return;
    }
    if (display == 1) {
      Pump(now);
      DrainEvents();
      continue;
    }
    const Uint64 leftMs = (deadline - now + kNsPerMs - 1) / kNsPerMs;
    SDL_Event event;
    const int got =
        SDL_WaitEventTimeout(&event, leftMs > INT_MAX ? INT_MAX : static_cast<int>(leftMs));
    pumpedAtNs = lookedAtNs = sdl::MonotonicNs();
    if (!got) return;
    sdl::HandleEvent(event);
  }
}

}  // namespace

namespace sdl {

bool StopRequested() { return stopRequested; }

// SDL's queue takes events from any thread; the post wakes a wait on the display, which SDL's
// own wake-up does not reach.
void RequestStop() {
  SDL_Event quit = {};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  plat::PostMessageA(nullptr, plat::WM_NULL, 0, 0);
}

void SetOpenBox(OpenBox* box) { openBox = box; }
OpenBox* CurrentBox() { return openBox; }

void HandleEvent(const SDL_Event& event) {
  // Outside the game and its boxes: the window's own business.
  if (IsFullScreenToggle(event)) {
    ToggleFullScreen();
    return;
  }
  if (openBox != nullptr && IsBoxInput(event.type)) {
    BoxHandleEvent(*openBox, event);
    return;
  }
  // The pointer leaving takes the box's hover highlight with it.
  if (openBox != nullptr && event.type == SDL_WINDOWEVENT) BoxHandleEvent(*openBox, event);
  switch (event.type) {
    case SDL_KEYDOWN:
      HandleKeyDown(event.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouseButton(event.button);
      break;
    case SDL_JOYAXISMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
      HandleJoystick(event);
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_QUIT:
      // Only a signal brings this (the last window's close comes as a window event): treat it
      // as the close box, even past an open box, which closes.
      if (!stopRequested) Post(plat::WM_CLOSE, 0, 0);
      stopRequested = true;
      break;
    default:
      break;
  }
}

}  // namespace sdl

namespace backend {

// One look at the display per call (SDL_PollEvent would look again for every event).
void PumpEvents() {
  const Uint64 now = sdl::MonotonicNs();
  const bool fresh = lookedAtNs != 0 && now - lookedAtNs < kFreshNs && now - pumpedAtNs < kPumpNs;
  if (!fresh) Pump(now);
  DrainEvents();  // and what SDL queued by itself meanwhile
}

void WaitEvents(plat::DWORD timeoutMs) {
  if (timeoutMs == plat::INFINITE) {
    WaitForever();
  } else {
    WaitUntil(sdl::WaitDeadlineNs(timeoutMs));
  }
}

}  // namespace backend
