// Where SDL runs on X11, a small change goes up as one image request, flushed, rather than
// through SDL's window update, which waits for the X server's reply to every update: a round
// trip that woke the game a second time in each frame. Xlib copies the pixels into the request,
// so the framebuffer may change again at once; nothing waits for the server.
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

#include "platform/sdl/sdl_backend.h"

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

struct X11Put {
  SDL_Window* window;  // the window the record was made for
  Display* display;    // null when SDL is not on X11
  ::Window xid;
  Visual* visual;
  int depth;
  GC gc;
  XImage* image;  // over the framebuffer below, or null
  void* pixels;
  int width, height, pitch;
};

X11Put put = {};

void DropImage() {
  if (put.image == nullptr) return;
  put.image->data = nullptr;  // the pixels are SDL's
  XDestroyImage(put.image);
  put.image = nullptr;
}

void Forget() {
  DropImage();
  if (put.gc != nullptr) XFreeGC(put.display, put.gc);
  put = {};
}

// The X window behind the SDL one, its visual and a context to draw with: looked up once.
bool Link(SDL_Window* window) {
  if (window == put.window) return put.display != nullptr;
  Forget();
  put.window = window;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
  put.display = info.info.x11.display;
  put.xid = info.info.x11.window;
  put.visual = attributes.visual;
  put.depth = attributes.depth;
  put.gc = XCreateGC(put.display, put.xid, 0, nullptr);
  return true;
}

// An image over the framebuffer as it is now, when its pixels are the visual's own.
bool Describe(const SDL_Surface* target) {
  if (put.image != nullptr && target->pixels == put.pixels && target->w == put.width &&
      target->h == put.height && target->pitch == put.pitch)
    return true;
  DropImage();
  const SDL_PixelFormat* format = target->format;
  if (format->BytesPerPixel != 4 || format->Rmask != put.visual->red_mask ||
      format->Gmask != put.visual->green_mask || format->Bmask != put.visual->blue_mask)
    return false;
  put.image = XCreateImage(put.display, put.visual, static_cast<unsigned>(put.depth), ZPixmap, 0,
                           static_cast<char*>(target->pixels), static_cast<unsigned>(target->w),
                           static_cast<unsigned>(target->h), 32, target->pitch);
  if (put.image == nullptr) return false;
  // The pixels are in this machine's order; Xlib swaps them if the server's differs.
  put.image->byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;
  put.pixels = target->pixels;
  put.width = target->w;
  put.height = target->h;
  put.pitch = target->pitch;
  return true;
}

}  // namespace

namespace sdl {

bool PutOnDisplay(SDL_Window* window, const SDL_Surface* target, const SDL_Rect& r) {
  if (!Link(window) || put.gc == nullptr || !Describe(target)) return false;
  XPutImage(put.display, put.xid, put.gc, put.image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
            static_cast<unsigned>(r.h));
  XFlush(put.display);
  return true;
}

void ForgetDisplayPut() { Forget(); }

}  // namespace sdl

#else

namespace sdl {

bool PutOnDisplay(SDL_Window*, const SDL_Surface*, const SDL_Rect&) { return false; }
void ForgetDisplayPut() {}

}  // namespace sdl

#endif
