// Memory DCs holding small bitmaps with known pixels, for the drawing tests.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/raster/objects.h"

namespace fixture {

// Owns a memory DC with its own bitmap selected and filled with one value, so tests can draw
// through the DC and read the pixels directly.
struct Canvas {
  plat::HDC dc = nullptr;
  plat::HBITMAP bitmap = nullptr;

  Canvas(int w, int h, std::uint32_t fill) {
    dc = plat::CreateCompatibleDC(nullptr);
    bitmap = plat::CreateCompatibleBitmap(dc, w, h);
    plat::SelectObject(dc, bitmap);
    bitmap->pixels.assign(bitmap->pixels.size(), fill);
  }
  ~Canvas() {
    // The DC goes first, because DeleteObject refuses a bitmap that is still selected.
    plat::DeleteDC(dc);
    plat::DeleteObject(bitmap);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  std::uint32_t& At(int x, int y) { return bitmap->pixels[y * bitmap->width + x]; }
  std::vector<std::uint32_t>& Pixels() { return bitmap->pixels; }
};

}  // namespace fixture
