// The present from the game's back buffer to its window: the picture the window shows is kept
// at scale 1, each new frame is compared with it in bands of rows, and only the bands that
// differ are stretched onto the window, nearest-neighbour.
#include <cstdint>
#include <cstring>

#include "platform/win32/win32_view.h"

namespace win32 {
namespace {

constexpr int kBandRows = 16;

// A 32-bit top-down DIB section selected into its own DC, so its pixels can be read directly.
struct Frame {
  ::HDC dc = nullptr;
  ::HBITMAP bitmap = nullptr;
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

struct Pictures {
  Frame shown;     // what the window shows
  Frame incoming;  // the game's new frame, before it is compared
} pictures;

// KOBANZA_FULL_REDRAW=1 puts the whole copy on the window every time: the reference path, and
// the bench's measure of what the comparison saves.
bool FullRedraw() {
  static const bool full = [] {
    char value[2] = {};
    return ::GetEnvironmentVariableA("KOBANZA_FULL_REDRAW", value, sizeof(value)) == 1 &&
           value[0] == '1';
  }();
  return full;
}

bool MakeFrame(Frame& frame, int width, int height) {
  ::BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  frame.bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  frame.dc = ::CreateCompatibleDC(nullptr);
  if (frame.bitmap == nullptr || frame.dc == nullptr) return false;
  ::SelectObject(frame.dc, frame.bitmap);
  frame.pixels = static_cast<std::uint32_t*>(bits);
  frame.width = width;
  frame.height = height;
  return true;
}

void PutScaled(::HDC window, const view::View& v, int x, int y, int width, int height, ::HDC from) {
  if (v.scale == 1) {
    ::BitBlt(window, v.x + x, v.y + y, width, height, from, x, y, SRCCOPY);
    return;
  }
  ::SetStretchBltMode(window, COLORONCOLOR);
  ::StretchBlt(window, v.x + x * v.scale, v.y + y * v.scale, width * v.scale, height * v.scale,
               from, x, y, width, height, SRCCOPY);
}

// The columns of row y, within [left, right), where the two frames differ; false if none.
bool RowChanges(int y, int left, int right, int* first, int* last) {
  const std::uint32_t* a = pictures.incoming.pixels + y * pictures.incoming.width;
  const std::uint32_t* b = pictures.shown.pixels + y * pictures.shown.width;
  int l = left;
  while (l < right && a[l] == b[l]) ++l;
  if (l == right) return false;
  int r = right - 1;
  while (a[r] == b[r]) --r;
  *first = l;
  *last = r;
  return true;
}

// Puts the band's changed columns on the window and takes them into the shown picture.
void PresentBand(::HDC window, const view::View& v, int top, int bottom, int left, int right) {
  int first = right, last = left - 1;
  for (int y = top; y < bottom; ++y) {
    int f, l;
    if (!RowChanges(y, left, right, &f, &l)) continue;
    if (f < first) first = f;
    if (l > last) last = l;
  }
  if (last < first) return;
  const int columns = last - first + 1;
  PutScaled(window, v, first, top, columns, bottom - top, pictures.incoming.dc);
  for (int y = top; y < bottom; ++y) {
    const int at = y * pictures.shown.width + first;
    std::memcpy(pictures.shown.pixels + at, pictures.incoming.pixels + at,
                sizeof(std::uint32_t) * static_cast<size_t>(columns));
  }
}

}  // namespace

bool MakeShownPicture(int width, int height) {
  if (!MakeFrame(pictures.shown, width, height) || !MakeFrame(pictures.incoming, width, height))
    return false;
  ::PatBlt(pictures.shown.dc, 0, 0, width, height, WHITENESS);
  return true;
}

void PresentChanges(::HDC window, const view::View& v, int x, int y, int width, int height,
                    ::HDC src, int srcX, int srcY, ::DWORD rop) {
  Frame& in = pictures.incoming;
  // Clipped to the client area, as the window's own DC clips.
  const int left = x > 0 ? x : 0, top = y > 0 ? y : 0;
  const int right = x + width < in.width ? x + width : in.width;
  const int bottom = y + height < in.height ? y + height : in.height;
  if (in.pixels == nullptr || right <= left || bottom <= top) return;
  // Other operations than a copy combine with what the window shows.
  if (rop != SRCCOPY) ::BitBlt(in.dc, x, y, width, height, pictures.shown.dc, x, y, SRCCOPY);
  ::BitBlt(in.dc, x, y, width, height, src, srcX, srcY, rop);
  if (FullRedraw()) {
    PutScaled(window, v, left, top, right - left, bottom - top, in.dc);
    ::BitBlt(pictures.shown.dc, left, top, right - left, bottom - top, in.dc, left, top, SRCCOPY);
    return;
  }
  ::GdiFlush();
  for (int band = top; band < bottom; band += kBandRows) {
    const int end = band + kBandRows < bottom ? band + kBandRows : bottom;
    PresentBand(window, v, band, end, left, right);
  }
}

void PaintWindow(::HWND window, const view::View& v) {
  ::PAINTSTRUCT paint;
  ::HDC dc = ::BeginPaint(window, &paint);
  ::RECT client;
  ::GetClientRect(window, &client);
  const int picRight = v.x + v.clientWidth * v.scale;
  const int picBottom = v.y + v.clientHeight * v.scale;
  auto black = static_cast<::HBRUSH>(::GetStockObject(BLACK_BRUSH));
  const ::RECT around[] = {{client.left, client.top, client.right, v.y},
                           {client.left, picBottom, client.right, client.bottom},
                           {client.left, v.y, v.x, picBottom},
                           {picRight, v.y, client.right, picBottom}};
  for (const ::RECT& r : around) {
    if (r.right > r.left && r.bottom > r.top) ::FillRect(dc, &r, black);
  }
  // The source pixels under the part to paint, whole pixels.
  const ::RECT& p = paint.rcPaint;
  auto toSource = [&](int at, int origin, int limit, bool up) {
    int s = at - origin;
    s = s < 0 ? 0 : (up ? (s + v.scale - 1) / v.scale : s / v.scale);
    return s > limit ? limit : s;
  };
  const int sx0 = toSource(p.left, v.x, v.clientWidth, false);
  const int sy0 = toSource(p.top, v.y, v.clientHeight, false);
  const int sx1 = toSource(p.right, v.x, v.clientWidth, true);
  const int sy1 = toSource(p.bottom, v.y, v.clientHeight, true);
  if (pictures.shown.dc != nullptr && sx1 > sx0 && sy1 > sy0)
    PutScaled(dc, v, sx0, sy0, sx1 - sx0, sy1 - sy0, pictures.shown.dc);
  ::EndPaint(window, &paint);
}

}  // namespace win32
