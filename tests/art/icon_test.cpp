// The icon at every size: a rounded shape on a clear ground, its tiles the picture's own parts,
// and the gap in the bottom-right corner.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tools/art/canvas.h"
#include "tools/art/icon.h"
#include "tools/art/palette.h"
#include "tools/art/picture.h"

namespace {

// Draws the icon at each listed size and checks its transparency, its tiles against the picture,
// and its gap. IconGrid and IconCellAt tell the tests where the cells lie, so the checks follow
// the icon's own geometry at each size. Colours of tiles are compared as averages over rectangles,
// taken from the icon by one helper and from the picture by another.
struct Mean {
  double r = 0, g = 0, b = 0;
};

// x1 and y1 are exclusive and the rectangle must hold at least one pixel, as the sums are divided
// by the count. Alpha is left out, so the mean is only meaningful where the icon is opaque.
Mean IconMean(const RgbaImage& icon, int x0, int y0, int x1, int y1) {
  Mean m;
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = &icon.rgba[(static_cast<std::size_t>(y) * icon.width + x) * 4];
      m.r += p[0], m.g += p[1], m.b += p[2], ++n;
    }
  }
  m.r /= n, m.g /= n, m.b /= n;
  return m;
}

Mean PictureMean(const Image& picture, int x0, int y0, int x1, int y1) {
  Mean m;
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      Rgb c = PixelAt(picture, x, y);
      m.r += c.r, m.g += c.g, m.b += c.b, ++n;
    }
  }
  m.r /= n, m.g /= n, m.b /= n;
  return m;
}

// Pixels are four bytes, stored row by row, with alpha last.
int Alpha(const RgbaImage& icon, int x, int y) {
  return icon.rgba[(static_cast<std::size_t>(y) * icon.width + x) * 4 + 3];
}

class IconSize : public ::testing::TestWithParam<int> {};

TEST_P(IconSize, RoundedOnAClearGroundAndOpaqueInside) {
  const int size = GetParam();
  const RgbaImage icon = DrawIcon(size);
  ASSERT_EQ(icon.width, size);
  ASSERT_EQ(icon.height, size);
  ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(size) * size * 4);
  const int last = size - 1;
  for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
    EXPECT_LT(Alpha(icon, x, y), 64) << "corner " << x << "," << y;
  }
  // Leaves out a margin of an eighth on each side, where the rounding may show. At size 16 the
  // pixels from 2 to 13 must be fully opaque.
  for (int y = size / 8; y < size - size / 8; ++y) {
    for (int x = size / 8; x < size - size / 8; ++x) {
      ASSERT_EQ(Alpha(icon, x, y), 255) << x << "," << y;
    }
  }
}

// Each tile, inside its bevel, is its part of the picture averaged down.
TEST_P(IconSize, TilesAreThePicturesParts) {
  const int size = GetParam();
  const RgbaImage icon = DrawIcon(size);
  const Image picture = DrawPicture();
  const int grid = IconGrid(size);
  const double part = static_cast<double>(kPictureSize) / grid;
  for (int row = 0; row < grid; ++row) {
    for (int col = 0; col < grid; ++col) {
      if (row == grid - 1 && col == grid - 1) continue;  // the gap
      const IconCell c = IconCellAt(size, col, row);
      // Only cells at least 10 pixels wide are taken to have a bevel, one pixel thick; smaller
      // ones are averaged whole.
      const int bevel = c.x1 - c.x0 >= 10 ? 1 : 0;
      // The bevel's thickness in picture pixels, so that both averages cover the same area. For a
      // part of 80 drawn 10 pixels wide, one icon pixel is 8 picture pixels.
      const double inset = bevel * part / (c.x1 - c.x0);
      const Mean got = IconMean(icon, c.x0 + bevel, c.y0 + bevel, c.x1 - bevel, c.y1 - bevel);
      const Mean want = PictureMean(
          picture, static_cast<int>(part * col + inset), static_cast<int>(part * row + inset),
          static_cast<int>(part * (col + 1) - inset), static_cast<int>(part * (row + 1) - inset));
      const double off =
          std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
      // The worst channel decides. The margin leaves room for rounding in the scaling and for the
      // picture bounds being cut to whole pixels.
      EXPECT_LT(off, 6) << "tile " << col << "," << row << " is off by " << off;
    }
  }
}

// Where the gap is empty, it shows the panel's night blue; once it is 12 px wide the Walker
// sits in it, on that blue.
TEST_P(IconSize, TheGapIsTheBottomRightCell) {
  const int size = GetParam();
  const RgbaImage icon = DrawIcon(size);
  const int grid = IconGrid(size);
  const IconCell gap = IconCellAt(size, grid - 1, grid - 1);
  // Reads the colour without its alpha.
  auto at = [&](int x, int y) {
    const std::uint8_t* p = &icon.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
    return Rgb{p[0], p[1], p[2]};
  };
  // The gap's first corner is blue at all sizes, whether or not the figure is drawn.
  EXPECT_EQ(at(gap.x0, gap.y0), kPanel);
  const Rgb middle = at((gap.x0 + gap.x1) / 2, (gap.y0 + gap.y1) / 2);
  if (gap.x1 - gap.x0 < 12) {
    EXPECT_EQ(middle, kPanel);
  } else {
    // High red and green together tell the figure from the panel's colour.
    EXPECT_GT(middle.r, 200) << "no Walker in the gap";
    EXPECT_GT(middle.g, 140) << "no Walker in the gap";
  }
}

// Test names may hold only letters, digits and underscores and must be unique, so no size may be
// listed twice.
INSTANTIATE_TEST_SUITE_P(Sizes, IconSize, ::testing::ValuesIn(kIconSizes),
                         [](const auto& info) { return std::to_string(info.param) + "px"; });

}  // namespace
