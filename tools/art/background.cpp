// Background: flat panel colour wherever the game lays opaque images or text, decoration
// only in the margins around the board and along the bottom edge.
#include "tools/art/background.h"

#include <algorithm>
#include <cmath>

#include "tools/art/palette.h"

namespace {

// Under the board frame and its shadow nothing shows; these margins are free for stars.
bool InStarMargin(int x, int y) { return (x < 34 && y < 384) || (y < 34 && x < 352); }

constexpr int kVillageTop = 388;

float HillLine(float x) {
  return kVillageTop + 10 + 5 * std::sin(x * 0.013f + 0.6f) + 3 * std::sin(x * 0.041f);
}

void DrawStars(Image& img) {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (!InStarMargin(x, y)) continue;
      float h = Hash01(x, y, 77);
      if (h > 0.994f) SetPixel(img, x, y, Mix(kPanel, Rgb{200, 214, 255}, (h - 0.994f) * 110));
    }
  }
  // A few larger twinkles.
  const Point twinkles[] = {{14, 60}, {22, 170}, {10, 300}, {120, 16}, {250, 12}, {330, 22}};
  for (Point t : twinkles) {
    FillPolygon(img,
                {{t.x, t.y - 4},
                 {t.x + 1, t.y - 1},
                 {t.x + 4, t.y},
                 {t.x + 1, t.y + 1},
                 {t.x, t.y + 4},
                 {t.x - 1, t.y + 1},
                 {t.x - 4, t.y},
                 {t.x - 1, t.y - 1}},
                Rgb{176, 190, 240});
  }
}

void DrawVillage(Image& img) {
  const Rgb hill{12, 18, 42};
  const Rgb farHill{15, 22, 50};
  FillShape(
      img, Box{0, kVillageTop - 4.0f, kScreenWidth, kScreenHeight},
      [](float x, float y) { return y > HillLine(x * 0.7f + 200) - 4; }, farHill);
  FillShape(
      img, Box{0, kVillageTop, kScreenWidth, kScreenHeight},
      [](float x, float y) { return y > HillLine(x); }, hill);
  // Little houses with lit windows, asleep by night the way the picture is awake by day.
  const int houses[] = {60, 150, 172, 420, 560, 610};
  for (int hx : houses) {
    float base = HillLine(hx + 6.0f) + 2;
    FillRect(img, hx, static_cast<int>(base) - 9, 13, 12, hill);
    FillPolygon(img, {{hx - 2.0f, base - 8}, {hx + 6.5f, base - 15}, {hx + 15.0f, base - 8}}, hill);
    FillRect(img, hx + 3, static_cast<int>(base) - 6, 3, 3, Rgb{240, 196, 96});
  }
}

void DrawBoardShadow(Image& img) {
  // The frame (40..375 on both axes) lifts off the background; the shadow stops short of
  // x 380, where the walker turns.
  for (int i = 0; i < 4; ++i) {
    float a = 0.5f * (1.0f - i / 4.0f);
    for (int k = 45; k < 380; ++k) {
      BlendPixel(img, 376 + i, k, Rgb{0, 0, 0}, a);
      if (k < 376 + i) BlendPixel(img, k, 376 + i, Rgb{0, 0, 0}, a);
    }
  }
}

}  // namespace

Image DrawBackgroundSheet() {
  Image img = MakeImage(kScreenWidth, kScreenHeight, kPanel);
  DrawStars(img);
  DrawVillage(img);
  DrawBoardShadow(img);
  return img;
}
