// The view's arithmetic: start-up scale, fitting a window, and mapping the mouse back.
#include "platform/sdl/view_logic.h"

namespace view {
namespace {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Floor division, so points left of or above the picture map below 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int StartScale(int clientWidth, int clientHeight, int usableWidth, int usableHeight) {
  if (clientWidth <= 0 || clientHeight <= 0) return 1;
  // Tries scales from the top down, so the first that fits is the largest. A 320x240 client on
  // 1920x1080 fails at 4 (96000 > 86400 in height) and returns 3 (72000).
  for (int scale = kMaxScale; scale > 1; --scale) {
    const long long w = 100LL * clientWidth * scale, h = 100LL * clientHeight * scale;
    if (w <= 1LL * kComfortPercent * usableWidth && h <= 1LL * kComfortPercent * usableHeight)
      return scale;
  }
  return 1;
}

View Fit(int clientWidth, int clientHeight, int windowWidth, int windowHeight) {
  int scale = 1;
  if (clientWidth > 0 && clientHeight > 0) {
    const int byWidth = windowWidth / clientWidth, byHeight = windowHeight / clientHeight;
    // The smaller quotient lets both sides fit. A window smaller than the client gives 0, raised
    // to 1 so that ToClient never divides by zero with this view.
    scale = Clamp(byWidth < byHeight ? byWidth : byHeight, 1, kMaxScale * 4);
  }
  const int x = (windowWidth - clientWidth * scale) / 2;
  const int y = (windowHeight - clientHeight * scale) / 2;
  // A picture larger than the window would get a negative corner; 0 keeps its top left visible.
  return View{scale, x > 0 ? x : 0, y > 0 ? y : 0, clientWidth, clientHeight};
}

bool ToClient(const View& v, int windowX, int windowY, int* clientX, int* clientY) {
  // With x 10 and scale 3, window column 9 gives -1; truncating division would give 0, inside the
  // picture.
  const int cx = FloorDiv(windowX - v.x, v.scale), cy = FloorDiv(windowY - v.y, v.scale);
  *clientX = Clamp(cx, 0, v.clientWidth - 1);
  *clientY = Clamp(cy, 0, v.clientHeight - 1);
  return cx == *clientX && cy == *clientY;
}

}  // namespace view
