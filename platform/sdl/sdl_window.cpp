// The native window behind the game's one window, and presenting its picture through SDL's
// software window surface: only the rectangles that changed, scaled by an integer factor.
#include <cstring>
#include <vector>

#include "platform/posix/posix.h"
#include "platform/raster/backend_hooks.h"
#include "platform/raster/raster.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/view_logic.h"

namespace {

struct WindowRecord {
  plat::HWND handle;
  SDL_Window* native;
  bool visible;
  bool hasFrame;      // the picture has been shown once: an expose then shows it again
  bool fullScreen;    // the borderless full screen of a display without a window manager
  bool managerFull;   // the window manager's full screen state, as last seen
  SDL_Rect windowed;  // the window's place and size before it
  // The framebuffer that shows the picture as last presented, and its size; null when none
  // does (nothing shown yet, frames missed while hidden, a new size on its way).
  void* framebuffer;
  int framebufferWidth;
  int framebufferHeight;
  view::View view;
};

WindowRecord record = {};
// The window's picture, offered to the raster part when the window is made; every frame lands
// here, and the screen is refreshed from it.
std::vector<std::uint32_t> picture;

// The last frame with a box drawn over it; sized once, when the first box opens.
std::vector<std::uint32_t> composite;
// One scaled row, for framebuffers in another pixel format; sized when the window is made.
std::vector<std::uint32_t> scaledRow;

std::uint32_t* TargetRow(SDL_Surface* target, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * target->pitch);
}

// Copies part r of the picture (client coordinates) to its place in the framebuffer, each pixel
// scale x scale; SDL converts when the display's format is not 0x00RRGGBB.
void CopyScaled(const std::uint32_t* pixels, int width, const raster::Rect& r,
                SDL_Surface* target) {
  const view::View& v = record.view;
  const bool native = target->format->format == SDL_PIXELFORMAT_RGB888;
  const int rowPixels = r.w * v.scale;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const std::uint32_t* src = pixels + static_cast<std::size_t>(y) * width + r.x;
    const int top = v.y + y * v.scale;
    std::uint32_t* row = native ? TargetRow(target, top) + v.x + r.x * v.scale : scaledRow.data();
    if (v.scale == 1) {
      std::memcpy(row, src, static_cast<std::size_t>(r.w) * 4);
    } else {
      for (int x = 0; x < r.w; ++x) {
        for (int k = 0; k < v.scale; ++k) row[x * v.scale + k] = src[x];
      }
    }
    for (int k = native ? 1 : 0; k < v.scale; ++k) {
      std::uint8_t* out = reinterpret_cast<std::uint8_t*>(TargetRow(target, top + k)) +
                          (v.x + r.x * v.scale) * target->format->BytesPerPixel;
      if (native) {
        std::memcpy(out, row, static_cast<std::size_t>(rowPixels) * 4);
      } else {
        SDL_ConvertPixels(rowPixels, 1, SDL_PIXELFORMAT_RGB888, row, rowPixels * 4,
                          target->format->format, out, target->pitch);
      }
    }
  }
}

// Black around the picture, where full screen leaves room.
void FillBorders(SDL_Surface* target) {
  const view::View& v = record.view;
  const int w = v.clientWidth * v.scale, h = v.clientHeight * v.scale;
  const SDL_Rect borders[4] = {{0, 0, target->w, v.y},
                               {0, v.y + h, target->w, target->h - v.y - h},
                               {0, v.y, v.x, h},
                               {v.x + w, v.y, target->w - v.x - w, h}};
  for (const SDL_Rect& b : borders) {
    if (b.w > 0 && b.h > 0) SDL_FillRect(target, &b, SDL_MapRGB(target->format, 0, 0, 0));
  }
}

// The picture with the open box drawn over it, or the window's own.
const std::uint32_t* Picture() {
  const sdl::OpenBox* box = sdl::CurrentBox();
  if (box == nullptr) return picture.data();
  composite = picture;
  sdl::BoxDraw(*box, composite.data(), record.view.clientWidth, record.view.clientHeight);
  return composite.data();
}

// The parts of the picture to present, clipped to what the framebuffer holds of it.
void ClipToTarget(raster::RectList& parts, const SDL_Surface* target) {
  const view::View& v = record.view;
  const raster::Rect shown{0, 0, (target->w - v.x) / v.scale, (target->h - v.y) / v.scale};
  int kept = 0;
  for (int i = 0; i < parts.count; ++i) {
    const raster::Rect r = raster::Intersect(parts.rects[i], shown);
    if (!raster::IsEmpty(r)) parts.rects[kept++] = r;
  }
  parts.count = kept;
}

// Each rectangle is a request the X server handles on its own; a few small ones cost more as
// requests than their bounds do as pixels. The framebuffer is right everywhere, so sending more
// than changed shows nothing wrong.
constexpr std::int64_t kSmallBounds = 64 * 1024;
// Up to this many window pixels an update goes through the socket without a round trip;
// larger ones are cheaper through SDL's shared memory, reply and all.
constexpr std::int64_t kPutPixels = 64 * 1024;

void Update(const raster::RectList& parts, bool whole, const SDL_Surface* target) {
  if (whole) {
    SDL_UpdateWindowSurface(record.native);
    return;
  }
  raster::Rect bounds{0, 0, 0, 0};
  for (int i = 0; i < parts.count; ++i) bounds = raster::Bounds(bounds, parts.rects[i]);
  const bool merge = raster::AreaOf(bounds) <= kSmallBounds;
  const view::View& v = record.view;
  SDL_Rect rects[raster::RectList::kMaxRects];
  const int count = merge ? 1 : parts.count;
  for (int i = 0; i < count; ++i) {
    const raster::Rect& r = merge ? bounds : parts.rects[i];
    rects[i] = SDL_Rect{v.x + r.x * v.scale, v.y + r.y * v.scale, r.w * v.scale, r.h * v.scale};
  }
  if (merge && std::int64_t{rects[0].w} * rects[0].h <= kPutPixels &&
      sdl::PutOnDisplay(record.native, target, rects[0]))
    return;
  SDL_UpdateWindowSurfaceRects(record.native, rects, count);
}

// Brings the framebuffer up to the picture: the changed parts, or all of it when whole. A new
// framebuffer, a new place for the picture, or one that missed frames takes it whole.
void Show(const raster::RectList& changed, bool whole) {
  if (record.native == nullptr || !record.visible) {
    record.framebuffer = nullptr;
    return;
  }
  SDL_Surface* target = SDL_GetWindowSurface(record.native);
  if (target == nullptr) {
    record.framebuffer = nullptr;
    return;
  }
  const view::View& old = record.view;
  const view::View fitted = view::Fit(old.clientWidth, old.clientHeight, target->w, target->h);
  whole = whole || target->pixels != record.framebuffer || target->w != record.framebufferWidth ||
          target->h != record.framebufferHeight || fitted.scale != old.scale || fitted.x != old.x ||
          fitted.y != old.y || sdl::CurrentBox() != nullptr;
  record.view = fitted;
  raster::RectList parts = changed;
  if (whole) {
    raster::ClearRects(parts);
    raster::AddRect(parts, raster::Rect{0, 0, fitted.clientWidth, fitted.clientHeight});
  }
  if (parts.count == 0) return;  // nothing changed: nothing to show
  const std::uint32_t* pixels = Picture();
  ClipToTarget(parts, target);
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  if (whole) FillBorders(target);
  for (int i = 0; i < parts.count; ++i)
    CopyScaled(pixels, fitted.clientWidth, parts.rects[i], target);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  Update(parts, whole, target);
  record.framebuffer = target->pixels;
  record.framebufferWidth = target->w;
  record.framebufferHeight = target->h;
}

}  // namespace

namespace sdl {

SDL_Window* NativeWindow() { return record.native; }

const std::uint32_t* WindowPicture(int* width, int* height) {
  *width = record.view.clientWidth;
  *height = record.view.clientHeight;
  return record.native != nullptr ? picture.data() : nullptr;
}

void Present() {
  raster::RectList none;
  raster::ClearRects(none);
  Show(none, true);
}

void PresentIfShown() {
  if (record.hasFrame) Present();
}

void EnsureShown() {
  if (record.native == nullptr) return;
  if (!record.visible) backend::OnShowWindow(record.handle, plat::SW_SHOW);
  if (SDL_GetWindowFlags(record.native) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(record.native);
}

bool WindowToClient(int windowX, int windowY, int* clientX, int* clientY) {
  if (record.native == nullptr) {
    *clientX = windowX;
    *clientY = windowY;
    return true;
  }
  return view::ToClient(record.view, windowX, windowY, clientX, clientY);
}

// Full screen by the window manager where there is one (X11 with an EWMH manager, Wayland): it
// covers the panels and knows the window's place to go back to. On a bare X server nobody
// would act on that: a borderless window over the whole display there, the window's place and
// size put back on the way out.
void ToggleFullScreen() {
  SDL_Window* native = record.native;
  if (native == nullptr) return;
  if (record.fullScreen) {
    SDL_SetWindowSize(native, record.windowed.w, record.windowed.h);
    SDL_SetWindowPosition(native, record.windowed.x, record.windowed.y);
    SDL_SetWindowBordered(native, SDL_TRUE);
    record.fullScreen = false;
  } else if (SDL_GetWindowFlags(native) & SDL_WINDOW_FULLSCREEN) {
    SDL_SetWindowFullscreen(native, 0);
  } else if (ManagerFullScreenAvailable(native)) {
    SDL_SetWindowFullscreen(native, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_Rect display;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(native), &display) != 0) return;
    SDL_GetWindowPosition(native, &record.windowed.x, &record.windowed.y);
    SDL_GetWindowSize(native, &record.windowed.w, &record.windowed.h);
    SDL_SetWindowBordered(native, SDL_FALSE);
    SDL_SetWindowPosition(native, display.x, display.y);
    SDL_SetWindowSize(native, display.w, display.h);
    SDL_RaiseWindow(native);
    record.fullScreen = true;
  }
  // The framebuffer goes with the old size.
  record.framebuffer = nullptr;
}

// A full screen the window manager made or ended by itself (wmctrl, a key of its own) is
// taken up as if asked for: SDL then lets the window take the screen's size, or gives it back
// its own, and the picture is scaled to it. A change the game asked for finds SDL's state
// already there.
void FollowWindowManager() {
  SDL_Window* native = record.native;
  if (native == nullptr || record.fullScreen) return;
  const bool full = ManagerMadeFullScreen(native);
  if (full == record.managerFull) return;
  record.managerFull = full;
  const bool sdlFull = (SDL_GetWindowFlags(native) & SDL_WINDOW_FULLSCREEN) != 0;
  if (full && !sdlFull) SDL_SetWindowFullscreen(native, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (!full && sdlFull) SDL_SetWindowFullscreen(native, 0);
  record.framebuffer = nullptr;
}

}  // namespace sdl

namespace backend {

std::uint32_t* OnWindowCreated(plat::HWND window, int x, int y, int clientWidth, int clientHeight,
                               const char* captionCp932) {
  const sdl::DisplayCall call;
  // Hidden until ShowWindow, as a Win32 window without WS_VISIBLE.
  const std::string caption =
      posix::Cp932ToUtf8(captionCp932, static_cast<int>(std::strlen(captionCp932)));
  SDL_Rect usable;
  int scale = 1;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    scale = view::StartScale(clientWidth, clientHeight, usable.w, usable.h);
  record = {};
  record.handle = window;
  record.native = SDL_CreateWindow(caption.c_str(), x, y, clientWidth * scale, clientHeight * scale,
                                   SDL_WINDOW_HIDDEN);
  sdl::SetWindowIcon(record.native);
  record.view = view::View{scale, 0, 0, clientWidth, clientHeight};
  scaledRow.assign(static_cast<std::size_t>(clientWidth) * view::kMaxScale * 4, 0);
  picture.assign(static_cast<std::size_t>(clientWidth) * clientHeight, 0);
  return picture.data();
}

void OnShowWindow(plat::HWND window, int command) {
  if (window != record.handle || record.native == nullptr) return;
  const sdl::DisplayCall call;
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
  // A Wayland compositor maps a window, and activates it, only once it has content, and the
  // game draws only while active: the window's picture as it stands goes up at once.
  record.hasFrame = true;
  sdl::Present();
  static bool finished = false;
  if (!finished) sdl::FinishStart();
  finished = true;
  sdl::TellLoadFailures();
}

void OnWindowDestroyed(plat::HWND window) {
  if (window != record.handle) return;
  sdl::ForgetDisplayPut();
  if (record.native != nullptr) SDL_DestroyWindow(record.native);
  record = {};
}

void PresentFrame(plat::HWND window, const Frame& frame) {
  if (window != record.handle) return;
  const sdl::DisplayCall call;
  record.hasFrame = true;
  Show(frame.changed, frame.whole);
}

}  // namespace backend
