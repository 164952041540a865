// The icon, laid out afresh for each size: whole pixels for the frame, the tiles and the
// seams between them, and the picture's parts averaged down into each tile.
#include "tools/art/icon.h"

#include <algorithm>
#include <cmath>

#include "tools/art/canvas.h"
#include "tools/art/mascots.h"
#include "tools/art/palette.h"
#include "tools/art/picture.h"

namespace {

constexpr Rgb kWoodLight{178, 112, 58};
constexpr Rgb kWoodDark{138, 82, 40};
constexpr Rgb kWoodRim{64, 36, 18};

struct IconGeometry {
  int size;
  float margin;  // transparent edge around the rounded frame
  float radius;  // of the frame's corners
  int board0;    // first pixel of the board inside the frame, on both axes
  int board1;    // one past the last
  int grid;      // tiles a side
  int seam;      // pixels between tiles
};

// Small icons hold fewer, larger tiles: a 4x4 board in 16 pixels is only noise.
IconGeometry GeometryFor(int size) {
  IconGeometry l;
  l.size = size;
  l.margin = size <= 24 ? 0.0f : std::round(size / 32.0f);
  l.radius = (size - 2 * l.margin) * 0.16f;
  int frame = std::max(1, static_cast<int>(std::lround((size - 2 * l.margin) * 0.085f)));
  l.board0 = static_cast<int>(l.margin) + frame;
  l.board1 = size - l.board0;
  l.grid = size >= 32 ? 4 : size >= 22 ? 3 : 2;
  l.seam = std::max(1, static_cast<int>(std::lround(size / 80.0f)));
  return l;
}

// Cell k's first pixel; a cell ends where the next begins, less the seam.
int CellEdge(const IconGeometry& l, int k) {
  int span = l.board1 - l.board0 + l.seam;
  return l.board0 + (span * k + l.grid / 2) / l.grid;
}

// The mean colour of a source rectangle given in source pixels (fractions weighted).
Rgb AreaMean(const Image& src, float x0, float y0, float x1, float y1) {
  float r = 0, g = 0, b = 0, total = 0;
  for (int y = static_cast<int>(y0); y < static_cast<int>(std::ceil(y1)); ++y) {
    float wy = std::min(y1, y + 1.0f) - std::max(y0, static_cast<float>(y));
    for (int x = static_cast<int>(x0); x < static_cast<int>(std::ceil(x1)); ++x) {
      float w = wy * (std::min(x1, x + 1.0f) - std::max(x0, static_cast<float>(x)));
      if (w <= 0 || !Inside(src, x, y)) continue;
      Rgb c = PixelAt(src, x, y);
      r += c.r * w, g += c.g * w, b += c.b * w, total += w;
    }
  }
  if (total <= 0) return Rgb{0, 0, 0};
  auto channel = [total](float v) { return static_cast<std::uint8_t>(std::lround(v / total)); };
  return Rgb{channel(r), channel(g), channel(b)};
}

// Resamples src's rectangle (sx, sy, sw, sh) into dst's (dx, dy, dw, dh).
void Resample(Image& dst, int dx, int dy, int dw, int dh, const Image& src, float sx, float sy,
              float sw, float sh) {
  for (int y = 0; y < dh; ++y) {
    for (int x = 0; x < dw; ++x) {
      float x0 = sx + sw * x / dw, x1 = sx + sw * (x + 1) / dw;
      float y0 = sy + sh * y / dh, y1 = sy + sh * (y + 1) / dh;
      SetPixel(dst, dx + x, dy + y, AreaMean(src, x0, y0, x1, y1));
    }
  }
}

void DrawFrame(Image& img, const IconGeometry& l) {
  const Box outer{l.margin, l.margin, l.size - l.margin, l.size - l.margin};
  for (int y = 0; y < l.size; ++y) {
    for (int x = 0; x < l.size; ++x) {
      float grain = SmoothNoise(x * 6.0f / l.size, y * 60.0f / l.size, 3);
      SetPixel(img, x, y, Mix(kWoodLight, kWoodDark, grain * 0.9f));
    }
  }
  // A dark rim round the frame and a lit bevel inside it, as the board's frame has.
  if (l.size >= 32) {
    float rim = std::max(1.0f, l.size / 64.0f);
    const Box inner{outer.x0 + rim, outer.y0 + rim, outer.x1 - rim, outer.y1 - rim};
    Image lit = img;
    for (auto& p : lit.pixels) p = Mix(p, Rgb{255, 226, 176}, 0.25f);
    for (int y = 0; y < l.size; ++y) {
      for (int x = 0; x < l.size; ++x) {
        bool inRim = !InRoundRect(x + 0.5f, y + 0.5f, inner, l.radius - rim);
        bool upperLeft = x + y < l.size;
        if (inRim) {
          SetPixel(img, x, y, kWoodRim);
        } else if (upperLeft && (x < l.board0 || y < l.board0)) {
          SetPixel(img, x, y, PixelAt(lit, x, y));
        }
      }
    }
  }
  // The seams between the tiles show the frame's dark rim.
  FillRect(img, l.board0, l.board0, l.board1 - l.board0, l.board1 - l.board0, kWoodRim);
}

// Light on the top and left edges, shade on the others, where a tile is big enough to show it.
void Bevel(Image& img, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (x == x0 || y == y0) {
        SetPixel(img, x, y, Mix(PixelAt(img, x, y), Rgb{255, 255, 255}, 0.35f));
      } else if (x == x1 - 1 || y == y1 - 1) {
        SetPixel(img, x, y, Scale(PixelAt(img, x, y), 0.7f));
      }
    }
  }
}

void DrawTiles(Image& img, const IconGeometry& l) {
  const Image picture = DrawPicture();
  const float part = static_cast<float>(kPictureSize) / l.grid;
  for (int row = 0; row < l.grid; ++row) {
    for (int col = 0; col < l.grid; ++col) {
      int x0 = CellEdge(l, col), x1 = CellEdge(l, col + 1) - l.seam;
      int y0 = CellEdge(l, row), y1 = CellEdge(l, row + 1) - l.seam;
      if (col == l.grid - 1 && row == l.grid - 1) {
        FillRect(img, x0, y0, x1 - x0, y1 - y0, kPanel);
        continue;
      }
      Resample(img, x0, y0, x1 - x0, y1 - y0, picture, col * part, row * part, part, part);
      if (x1 - x0 >= 10) Bevel(img, x0, y0, x1, y1);
    }
  }
}

// The Walker at rest waits in the gap, on the panel blue its sheet is drawn on.
void DrawWalkerInGap(Image& img, const IconGeometry& l) {
  int x0 = CellEdge(l, l.grid - 1), x1 = l.board1;
  int y0 = x0, y1 = x1;
  if (x1 - x0 < 12) return;
  const Image walker = DrawWalkerSheet();
  Resample(img, x0, y0, x1 - x0, y1 - y0, walker, 0, 0, kMascotCell, kMascotCell);
}

}  // namespace

int IconGrid(int size) { return GeometryFor(size).grid; }

IconCell IconCellAt(int size, int col, int row) {
  const IconGeometry l = GeometryFor(size);
  return IconCell{CellEdge(l, col), CellEdge(l, row), CellEdge(l, col + 1) - l.seam,
                  CellEdge(l, row + 1) - l.seam};
}

RgbaImage DrawIcon(int size) {
  const IconGeometry l = GeometryFor(size);
  Image img = MakeImage(size, size, kWoodRim);
  DrawFrame(img, l);
  DrawTiles(img, l);
  DrawWalkerInGap(img, l);

  // Opacity is the rounded frame's coverage, sampled 4x4 in each pixel.
  const Box outer{l.margin, l.margin, size - l.margin, size - l.margin};
  RgbaImage out;
  out.width = out.height = size;
  out.rgba.resize(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      for (int s = 0; s < 16; ++s) {
        if (InRoundRect(x + (s % 4 + 0.5f) / 4, y + (s / 4 + 0.5f) / 4, outer, l.radius)) ++hits;
      }
      Rgb c = PixelAt(img, x, y);
      std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
      p[3] = static_cast<std::uint8_t>((hits * 255 + 8) / 16);
    }
  }
  return out;
}
