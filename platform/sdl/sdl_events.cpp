// SDL events become window messages: keys, the left mouse button, activation, the close box,
// exposes. The loop's waits block in SDL's event wait.
#include <climits>

#include "platform/raster/backend_hooks.h"
#include "platform/raster/raster.h"
#include "platform/sdl/sdl_backend.h"

namespace {

sdl::OpenBox* openBox = nullptr;

void Post(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
  if (plat::HWND window = core::CurrentWindow()) core::PostMessage(window, message, wParam, lParam);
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
  const plat::POINT at = sdl::ClientPoint(button.x, button.y);
  const plat::LPARAM lParam =
      plat::MAKELPARAM(static_cast<plat::WORD>(at.x), static_cast<plat::WORD>(at.y));
  if (button.state == SDL_PRESSED) {
    Post(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, lParam);
  } else {
    Post(plat::WM_LBUTTONUP, 0, lParam);
  }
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
    case SDL_WINDOWEVENT_EXPOSED:
      sdl::PresentIfShown();
      break;
    default:
      break;
  }
}

bool IsBoxInput(Uint32 type) {
  return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_MOUSEBUTTONDOWN ||
         type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION || type == SDL_TEXTINPUT;
}

}  // namespace

namespace sdl {

void SetOpenBox(OpenBox* box) { openBox = box; }
OpenBox* CurrentBox() { return openBox; }

void HandleEvent(const SDL_Event& event) {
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
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_QUIT:
      // Only a signal brings this (the last window's close comes as a window event): treat it
      // as the close box.
      if (openBox == nullptr) Post(plat::WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

}  // namespace sdl

namespace backend {

void PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) sdl::HandleEvent(event);
}

// Events that queue no message (mouse motion, key releases) do not end the wait. SDL waits in
// whole milliseconds; the last fraction is slept off, so the wait ends on its millisecond.
void WaitEvents(plat::DWORD timeoutMs) {
  const bool forever = timeoutMs == plat::INFINITE;
  const Uint64 deadline = forever ? 0 : sdl::WaitDeadlineNs(timeoutMs);
  constexpr Uint64 kNsPerMs = 1000000;
  while (core::QueueEmpty()) {
    SDL_Event event;
    int got = 0;
    if (forever) {
      got = SDL_WaitEvent(&event);
      if (!got) return;  // the wait itself failed; let the caller look again
    } else {
      const Uint64 now = sdl::MonotonicNs();
      if (now >= deadline) return;
      const Uint64 leftMs = (deadline - now) / kNsPerMs;
      if (leftMs == 0) {
        sdl::SleepUntilNs(deadline);
        return;
      }
      got = SDL_WaitEventTimeout(&event, leftMs > INT_MAX ? INT_MAX : static_cast<int>(leftMs));
    }
    if (got) {
      sdl::HandleEvent(event);
      PumpEvents();
    }
  }
}

}  // namespace backend
