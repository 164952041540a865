// The native window behind the game's one window, and presenting its picture through SDL's
// software window surface.
#include <cstring>
#include <vector>

#include "platform/posix/posix.h"
#include "platform/raster/backend_hooks.h"
#include "platform/raster/raster.h"
#include "platform/sdl/sdl_backend.h"

namespace {

struct WindowRecord {
  plat::HWND handle;
  SDL_Window* native;
  bool visible;
  bool hasFrame;  // a frame has reached the screen; until then an expose has nothing to show
  void* lent;     // the framebuffer the core draws the window's picture into, if any
};

WindowRecord record = {};

// The last frame with a box drawn over it; sized once, when the first box opens.
std::vector<std::uint32_t> composite;

void CopyPixels(const std::uint32_t* pixels, int width, int height, SDL_Surface* target) {
  const int w = width < target->w ? width : target->w;
  const int h = height < target->h ? height : target->h;
  // Same layout as 0x00RRGGBB in the common case; SDL converts when the display differs.
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, pixels, width * 4, target->format->format,
                    target->pixels, target->pitch);
}

// The framebuffer can take the window's picture as it is: same size, 0x00RRGGBB, no padding.
bool CanLend(const SDL_Surface* target, const core::Surface& frame) {
  return target->w == frame.width && target->h == frame.height &&
         target->format->format == SDL_PIXELFORMAT_RGB888 && target->pitch == frame.width * 4 &&
         !SDL_MUSTLOCK(target);
}

// While no box is open the core draws straight into the framebuffer, so presenting copies
// nothing. SDL only replaces the framebuffer inside SDL_GetWindowSurface; a new one means the
// lent one is gone.
bool PresentLent(SDL_Surface* target) {
  if (record.lent != nullptr && record.lent != target->pixels) {
    core::ForgetWindowPixels(record.handle);
    record.lent = nullptr;
  }
  const core::Surface frame = core::WindowSurface(record.handle);
  if (sdl::CurrentBox() != nullptr || frame.pixels == nullptr || !CanLend(target, frame)) {
    // The box is drawn over a copy, so the window's own picture must stay the core's.
    if (record.lent != nullptr) core::LendWindowPixels(record.handle, nullptr);
    record.lent = nullptr;
    return false;
  }
  if (record.lent == nullptr) {
    core::LendWindowPixels(record.handle, static_cast<std::uint32_t*>(target->pixels));
    record.lent = target->pixels;
  }
  return true;
}

void CopyFrame(SDL_Surface* target) {
  const core::Surface frame = core::WindowSurface(record.handle);
  if (frame.pixels == nullptr) return;
  const sdl::OpenBox* box = sdl::CurrentBox();
  if (box == nullptr) {
    CopyPixels(frame.pixels, frame.width, frame.height, target);
    return;
  }
  const std::size_t count = static_cast<std::size_t>(frame.width) * frame.height;
  composite.resize(count);
  std::memcpy(composite.data(), frame.pixels, count * sizeof(std::uint32_t));
  sdl::BoxDraw(*box, composite.data(), frame.width, frame.height);
  CopyPixels(composite.data(), frame.width, frame.height, target);
}

}  // namespace

namespace sdl {

SDL_Window* NativeWindow() { return record.native; }

void Present() {
  if (record.native == nullptr || !record.visible) return;
  SDL_Surface* target = SDL_GetWindowSurface(record.native);
  if (target == nullptr) return;
  if (!PresentLent(target)) {
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    CopyFrame(target);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  }
  SDL_UpdateWindowSurface(record.native);
  record.hasFrame = true;
}

void PresentIfShown() {
  if (record.hasFrame) Present();
}

// The picture is shown unscaled at the window's top-left, so the two agree.
plat::POINT ClientPoint(int windowX, int windowY) { return plat::POINT{windowX, windowY}; }

void EnsureShown() {
  if (record.native == nullptr) return;
  if (!record.visible) backend::OnShowWindow(record.handle, plat::SW_SHOW);
  if (SDL_GetWindowFlags(record.native) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(record.native);
}

}  // namespace sdl

namespace backend {

void OnWindowCreated(plat::HWND window, int clientWidth, int clientHeight,
                     const char* captionCp932) {
  // Hidden until ShowWindow, as a Win32 window without WS_VISIBLE. The hook carries no
  // position, and (50, 50) is where the game asks for its window.
  record.handle = window;
  const std::string captionUtf8 =
      core::Cp932ToUtf8(captionCp932, static_cast<int>(std::strlen(captionCp932)));
  record.native =
      SDL_CreateWindow(captionUtf8.c_str(), 50, 50, clientWidth, clientHeight, SDL_WINDOW_HIDDEN);
  record.visible = false;
  record.hasFrame = false;
  record.lent = nullptr;
}

void OnShowWindow(plat::HWND window, int command) {
  if (window != record.handle || record.native == nullptr) return;
  SDL_Window* native = record.native;
  switch (command) {
    case plat::SW_HIDE:
      SDL_HideWindow(native);
      record.visible = false;
      return;
    case plat::SW_SHOWMINIMIZED:
    case plat::SW_MINIMIZE:
    case plat::SW_SHOWMINNOACTIVE:
      SDL_ShowWindow(native);
      SDL_MinimizeWindow(native);
      break;
    case plat::SW_SHOWNOACTIVATE:
    case plat::SW_SHOWNA:
      SDL_ShowWindow(native);
      break;
    default:
      SDL_ShowWindow(native);
      // Without a window manager nobody else hands out the keyboard focus.
      SDL_RaiseWindow(native);
      SDL_SetWindowInputFocus(native);
      break;
  }
  record.visible = true;
}

void OnWindowDestroyed(plat::HWND window) {
  if (window != record.handle) return;
  // The picture goes back to the core before the framebuffer goes away.
  if (record.lent != nullptr) core::LendWindowPixels(window, nullptr);
  if (record.native != nullptr) SDL_DestroyWindow(record.native);
  record = {};
}

void PresentWindow(plat::HWND window) {
  if (window == record.handle) sdl::Present();
}

}  // namespace backend
