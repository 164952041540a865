// Wooden frame, recessed board, tile faces with badges, and the masked cursor.
#include "tools/art/board_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "scenes/layout.h"
#include "tools/art/lettering.h"
#include "tools/art/palette.h"

namespace {

// Paints the board's three sheets pixel by pixel from noise, flat colours and distances to the
// nearest edge. The frame sheet is a bevelled wooden border with sixteen sunken sockets inside it.
// The tiles sheet cuts a picture into cells, then bevels and numbers each one. The cursor sheet
// holds an image and its mask side by side, both written in the same pass so that they agree on
// the shape.
constexpr int kBorder = kFrameBorder;

Rgb Wood(int x, int y) {
  // Grain runs along the longer side of each frame bar.
  bool vertical =
      (x < kBorder || x >= kFrameSize - kBorder) && !(y < kBorder || y >= kFrameSize - kBorder);
  float along = vertical ? static_cast<float>(y) : static_cast<float>(x);
  float across = vertical ? static_cast<float>(x) : static_cast<float>(y);
  // The noise moves slowly along the bar (0.05 per pixel) and fast across it (0.9), which
  // stretches it into streaks.
  float grain = SmoothNoise(along * 0.05f, across * 0.9f, 3);
  float fine = Hash01(x, y, 4);
  Rgb c = Mix(Rgb{178, 112, 58}, Rgb{138, 82, 40}, grain * 0.9f + fine * 0.15f);
  return c;
}

void DrawWoodFrame(Image& img) {
  const Rgb light{255, 226, 176};
  for (int y = 0; y < kFrameSize; ++y) {
    for (int x = 0; x < kFrameSize; ++x) {
      int far = kFrameSize - 1;
      int edge = std::min(std::min(x, y), std::min(far - x, far - y));
      // The interior is left alone here; DrawEmptyBoard paints it.
      if (edge >= kBorder) continue;
      // The bar a pixel belongs to is its nearest side; top and left bars face the light
      // on their outer slope, bottom and right bars on their inner slope.
      bool topOrLeft = edge == x || edge == y;
      // These two tests matter only on the corner diagonals, where two sides are equally near: the
      // top-right and bottom-left ties go to the dark side.
      if (edge == far - x && x > y) topOrLeft = false;
      if (edge == far - y && y > x) topOrLeft = false;
      Rgb c = Wood(x, y);
      if (edge == 0 || edge == kBorder - 1) {
        c = Rgb{64, 36, 18};
      } else if (edge <= 3) {
        // The bevel fades inwards: from edge 1 to edge 3 the light share falls from 0.32 to 0.20,
        // and the dark factor rises from 0.71 to 0.81.
        c = topOrLeft ? Mix(c, light, 0.38f - edge * 0.06f) : Scale(c, 0.66f + edge * 0.05f);
      } else {
        c = topOrLeft ? Scale(c, 0.8f) : Mix(c, light, 0.2f);
      }
      SetPixel(img, x, y, c);
    }
  }
}

void DrawEmptyBoard(Image& img) {
  const Rgb slate{40, 52, 88};
  FillRect(img, kBorder, kBorder, kBoardPixels, kBoardPixels, slate);
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      int x0 = kBorder + col * kCell;
      int y0 = kBorder + row * kCell;
      // Each socket is sunk in: dark on its top and left inner edges, lit on the others.
      for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
          // Sampling at sheet coordinates, not cell coordinates, lets the texture run on across
          // neighbouring sockets.
          float n = SmoothNoise((x0 + x) * 0.08f, (y0 + y) * 0.08f, 21);
          Rgb c = Mix(slate, Rgb{30, 40, 72}, n * 0.6f);
          // Distance to the socket's nearest side. Below 2 is the outline; on the top and left the
          // dark share then falls from 0.44 at 2 to 0.20 at 5, while the other sides are lit only
          // at 2 and 3.
          int d = std::min(std::min(x, y), std::min(kCell - 1 - x, kCell - 1 - y));
          if (d < 2)
            c = Rgb{22, 28, 52};
          else if (d < 6 && (x == d || y == d))
            c = Mix(c, Rgb{10, 14, 30}, 0.6f - d * 0.08f);
          else if (d < 4)
            c = Mix(c, Rgb{96, 112, 160}, 0.35f);
          SetPixel(img, x0 + x, y0 + y, c);
        }
      }
      const Box dot{x0 + 36.0f, y0 + 36.0f, x0 + 44.0f, y0 + 44.0f};
      FillRoundRect(img, dot, 4, Rgb{52, 66, 108});
    }
  }
  // The frame throws a short shadow onto the board.
  for (int i = 0; i < 5; ++i) {
    for (int k = kBorder; k < kFrameSize - kBorder; ++k) {
      // Fades from 0.45 at the frame to 0.09 on the fifth pixel.
      float a = 0.45f - i * 0.09f;
      BlendPixel(img, k, kBorder + i, Rgb{0, 0, 0}, a);
      if (k >= kBorder + i + 1) BlendPixel(img, kBorder + i, k, Rgb{0, 0, 0}, a);
    }
  }
}

// Stacks three discs, so the order matters: an offset black shadow, a navy disc of radius 11.5,
// and a cream one of radius 10 that leaves a 1.5 pixel navy rim.
void DrawBadge(Image& img, int x0, int y0, int number) {
  const float cx = x0 + 14.5f, cy = y0 + 14.5f;
  FillEllipse(img, cx + 1, cy + 1.5f, 11.5f, 11.5f, Rgb{0, 0, 0});
  FillEllipse(img, cx, cy, 11.5f, 11.5f, kNavy);
  FillShaded(
      img, Box{cx - 10, cy - 10, cx + 10, cy + 10},
      [=](float x, float y) { return InEllipse(x, y, cx, cy, 10, 10); },
      [=](float, float y) {
        // Runs from 0 at the disc's top to 1 at its bottom.
        return Mix(Rgb{255, 252, 240}, Rgb{240, 226, 196}, (y - cy + 10) / 20);
      });
  std::string text = std::to_string(number);
  Coverage cov = RenderText(FaceSansBold, number >= 10 ? 12 : 14, text, 0);
  // Centres the rendered text on the disc: with cx 17.5, text 9 wide starts at x 13.
  int tx = static_cast<int>(std::lround(cx - cov.width / 2.0f));
  int ty = static_cast<int>(std::lround(cy - cov.height / 2.0f));
  PaintCoverage(img, cov, tx, ty, kNavy);
}

void DrawTileEdge(Image& img, int x0) {
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      int d = std::min(std::min(x, y), std::min(kCell - 1 - x, kCell - 1 - y));
      if (d >= 4) continue;
      bool lit = (x == d && x < kCell / 2) || (y == d && y < kCell / 2);
      // The lit left and top edges would otherwise claim the bottom-left and top-right corner
      // pixels; these go dark, as on the frame.
      if (x == d && y == kCell - 1 - d) lit = false;
      if (y == d && x == kCell - 1 - d) lit = false;
      if (d == 0) {
        SetPixel(img, x0 + x, y, Rgb{24, 20, 30});
      } else {
        float strength = d == 1 ? 0.55f : d == 2 ? 0.32f : 0.14f;
        BlendPixel(img, x0 + x, y, lit ? Rgb{255, 255, 255} : Rgb{0, 0, 0}, strength);
      }
    }
  }
}

}  // namespace

Image DrawFrameSheet() {
  Image img = MakeImage(kFrameSize, kFrameSize, Rgb{0, 0, 0});
  DrawWoodFrame(img);
  DrawEmptyBoard(img);
  return img;
}

Image DrawTilesSheet(const Image& picture) {
  Image img = MakeImage(16 * kCell, kCell, Rgb{0, 0, 0});
  for (int t = 0; t < 16; ++t) {
    // Face 6 comes from column 2, row 1 of the picture, lands at 6 * kCell and gets badge 7.
    CopyRect(img, t * kCell, 0, picture, (t % 4) * kCell, (t / 4) * kCell, kCell, kCell);
    DrawTileEdge(img, t * kCell);
    DrawBadge(img, t * kCell + 3, 3, t + 1);
  }
  return img;
}

Image DrawCursorSheet() {
  Image img = MakeImage(2 * kCell, kCell, Rgb{0, 0, 0});
  // Hard-edged rings: a masked shape has no partial pixels to blend.
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      const float r = 10;
      // True inside the cell's outline shrunk by d on every side. The corner radius shrinks along
      // with it, which keeps the rings evenly wide around the corners.
      auto inset = [&](float d) {
        return InRoundRect(px, py, Box{d, d, kCell - d, kCell - d}, std::max(1.0f, r - d));
      };
      Rgb c{0, 0, 0};
      bool shape = true;
      // Tested from the outside in, so each branch sees only pixels that passed the previous
      // inset. A pixel at x 2 halfway down has its centre at 2.5, inside inset 2 but not inset 3,
      // and turns white. Past inset 8 the middle stays open.
      if (!inset(1))
        shape = false;
      else if (!inset(2))
        c = kInk;
      else if (!inset(3))
        c = Rgb{255, 255, 255};
      else if (!inset(6))
        c = Rgb{255, 214, 40};
      else if (!inset(7))
        c = Rgb{232, 120, 24};
      else if (!inset(8))
        c = kInk;
      else
        shape = false;
      SetPixel(img, x, y, shape ? c : Rgb{0, 0, 0});
      // Outside the shape the image is black and the mask white, the pairing with which an AND of
      // the mask and an OR of the image leave the background unchanged.
      SetPixel(img, kCell + x, y, shape ? Rgb{0, 0, 0} : Rgb{255, 255, 255});
    }
  }
  return img;
}
