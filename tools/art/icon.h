// The game's icon: the picture's tiles in the wooden frame with one gap, where the Walker
// sits, redrawn for each size so that small icons stay crisp.
#pragma once

#include <cstdint>
#include <vector>

// Top row first, four bytes a pixel: red, green, blue, alpha.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The sizes of the hicolor theme that the icon is drawn at, and those the .ico carries.
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
inline constexpr int kIcoSizes[] = {16, 24, 32, 48, 64, 256};

RgbaImage DrawIcon(int size);

// Where the icon of a size puts its tiles: grid x grid cells, the last one the gap, each the
// pixels [x0, x1) x [y0, y1).
struct IconCell {
  int x0, y0, x1, y1;
};
int IconGrid(int size);
IconCell IconCellAt(int size, int col, int row);
