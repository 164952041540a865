// The seaside scene, painted back to front: sky, sea, mountains, land, then the things on it.
// The 4x4 grid of cells is planned so each part holds one thing a player can name.
#include "tools/art/picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Paints a single image through a chain of painters, each writing over what the earlier ones left.
// There is no depth test: the call order in DrawPicture decides what hides what, and the order of
// shapes does the same inside a painter. Positions are absolute pixels with y growing downwards,
// and the solid objects are darker on their right-hand sides. The hills, meadow and beach are
// separate shapes whose edge formulas must agree, or the layers beneath would show between them.
constexpr float kPi = std::numbers::pi_v<float>;
// A float, so that y / kHorizon is not an integer division: row 75 gives 0.5.
constexpr float kHorizon = 150;

// Where the meadow meets the beach and the sea, left to right.
float HillTop(float x) { return 176 + 7 * std::sin(x * 0.045f) + 4 * std::sin(x * 0.11f + 1); }

// Sets every pixel, so the black that DrawPicture starts with does not survive.
void PaintSkyAndSea(Image& img) {
  for (int y = 0; y < kPictureSize; ++y) {
    for (int x = 0; x < kPictureSize; ++x) {
      Rgb c;
      if (y < kHorizon) {
        c = Mix(Rgb{92, 162, 236}, Rgb{198, 230, 250}, y / kHorizon);
      } else {
        float t = (y - kHorizon) / 110.0f;
        c = Mix(Rgb{58, 150, 214}, Rgb{24, 96, 178}, t);
        // Short bright wave strokes, sparser towards the horizon.
        float wave = SmoothNoise(x * 0.09f, y * 0.55f, 11);
        // The limit falls from 0.72 at the horizon to 0.64 at y = 260, which lets more of the
        // noise through as the water comes nearer.
        if (wave > 0.72f - t * 0.08f) c = Mix(c, Rgb{190, 230, 250}, (wave - 0.66f) * 2.4f);
      }
      SetPixel(img, x, y, c);
    }
  }
}

void PaintSun(Image& img) {
  const Point c{40, 38};
  FillEllipse(img, c.x, c.y, 31, 31, Mix(Rgb{198, 228, 250}, Rgb{255, 248, 200}, 0.5f));
  // Twelve rays, 30 degrees apart, run from radius 25 to 34. The disc painted next has radius 20,
  // so a ring of halo stays visible between it and the rays.
  for (int i = 0; i < 12; ++i) {
    float a = i * kPi / 6 + 0.13f;
    Point from{c.x + std::cos(a) * 25, c.y + std::sin(a) * 25};
    Point to{c.x + std::cos(a) * 34, c.y + std::sin(a) * 34};
    DrawLine(img, from, to, 3.2f, Rgb{255, 214, 70});
  }
  FillEllipse(img, c.x, c.y, 20, 20, Rgb{255, 196, 48});
  FillEllipse(img, c.x - 1, c.y - 1, 17, 17, Rgb{255, 226, 92});
  FillEllipse(img, c.x - 6, c.y - 7, 5, 4, Rgb{255, 246, 190});
}

// s scales all offsets and radii about (x, y). The white puffs are smaller than the grey ones and
// sit 2 * s higher, so a shaded rim remains below them.
void PaintCloud(Image& img, float x, float y, float s) {
  const Rgb shade{214, 226, 244};
  const Rgb white{255, 255, 255};
  FillEllipse(img, x - 16 * s, y + 3 * s, 15 * s, 10 * s, shade);
  FillEllipse(img, x + 2 * s, y - 6 * s, 17 * s, 15 * s, shade);
  FillEllipse(img, x + 20 * s, y + 2 * s, 16 * s, 11 * s, shade);
  FillEllipse(img, x - 16 * s, y + 1 * s, 14 * s, 9 * s, white);
  FillEllipse(img, x + 2 * s, y - 8 * s, 15 * s, 13 * s, white);
  FillEllipse(img, x + 19 * s, y, 14 * s, 9 * s, white);
  // The bars flatten the base. Grey reaches y + 10 * s but white only y + 7 * s, leaving a shadow
  // 3 * s high.
  FillRoundRect(img, Box{x - 28 * s, y, x + 33 * s, y + 10 * s}, 5 * s, shade);
  FillRoundRect(img, Box{x - 27 * s, y - 1 * s, x + 32 * s, y + 7 * s}, 4 * s, white);
}

void PaintGull(Image& img, float x, float y, float s) {
  const Rgb ink{52, 60, 92};
  DrawLine(img, Point{x - 8 * s, y - 3 * s}, Point{x - 3 * s, y - 4 * s}, 2.2f * s, ink);
  DrawLine(img, Point{x - 3 * s, y - 4 * s}, Point{x, y}, 2.2f * s, ink);
  DrawLine(img, Point{x, y}, Point{x + 3 * s, y - 4 * s}, 2.2f * s, ink);
  DrawLine(img, Point{x + 3 * s, y - 4 * s}, Point{x + 8 * s, y - 3 * s}, 2.2f * s, ink);
}

void PaintBalloon(Image& img) {
  const float cx = 280, cy = 33, rx = 21, ry = 23;
  const Rgb red{222, 62, 66};
  const Rgb white{250, 244, 236};
  // Joins an ellipse to a tapering polygon. The polygon starts 8 below the centre, where the
  // ellipse is still about 0.94 * rx to each side, so the factor 0.93 makes the two outlines meet
  // almost without a step.
  auto envelope = [=](float x, float y) {
    if (InEllipse(x, y, cx, cy, rx, ry)) return true;
    // The lower half narrows to the mouth above the basket.
    return InPolygon(x, y,
                     {{cx - rx * 0.93f, cy + 8},
                      {cx + rx * 0.93f, cy + 8},
                      {cx + 6, cy + 34},
                      {cx - 6, cy + 34}});
  };
  FillShaded(img, Box{cx - rx, cy - ry, cx + rx, cy + 34}, envelope, [=](float x, float y) {
    // The divisor shrinks below the centre as the envelope narrows, so the stripes run together
    // towards the mouth. At cy + 20 it is half of rx, and it stops at a quarter.
    float band = (x - cx) / (rx * std::max(0.25f, 1.0f - std::max(0.0f, y - cy) / 40.0f));
    // asin spaces the stripes as on a round surface: right of the middle, stripe 3 covers band 0
    // to 0.5 and stripe 4 only 0.5 to about 0.87. The clamp is needed because asin gives NaN for
    // values beyond 1.
    int stripe =
        static_cast<int>(std::floor((std::asin(std::clamp(band, -1.0f, 1.0f)) / kPi + 0.5f) * 6));
    Rgb base = stripe % 2 == 0 ? red : white;
    float light =
        Clamp01(1.0f - ((x - cx + 8) * (x - cx + 8) + (y - cy + 10) * (y - cy + 10)) / 900.0f);
    return Mix(Scale(base, 0.86f), base, 0.4f + light);
  });
  const Rgb rope{110, 80, 60};
  DrawLine(img, Point{cx - 6, cy + 34}, Point{cx - 5, cy + 41}, 1.2f, rope);
  DrawLine(img, Point{cx + 6, cy + 34}, Point{cx + 5, cy + 41}, 1.2f, rope);
  FillRoundRect(img, Box{cx - 7, cy + 40, cx + 7, cy + 50}, 2, Rgb{150, 96, 52});
  FillRect(img, static_cast<int>(cx - 6), static_cast<int>(cy + 43), 12, 2, Rgb{120, 74, 40});
}

void PaintMountains(Image& img) {
  struct Peak {
    Point top;
    float leftFoot;
    float rightFoot;
    Rgb lit;
    Rgb shade;
  };
  const Peak peaks[] = {
      {{128, 110}, 60, 215, {142, 150, 204}, {108, 114, 172}},
      {{56, 90}, -40, 150, {124, 134, 196}, {90, 96, 158}},
  };
  for (const Peak& p : peaks) {
    float foot = 200;
    FillPolygon(img, {{p.leftFoot, foot}, p.top, {p.top.x, foot}}, p.lit);
    FillPolygon(img, {p.top, {p.rightFoot, foot}, {p.top.x, foot}}, p.shade);
    // Snow cap with a ragged lower edge.
    float capH = 24;
    // Similar triangles give the width of each slope 24 below the top, so the cap ends on the
    // mountain's edges. For the first peak that is 68 * 24 / 90, about 18, and 87 * 24 / 90, about
    // 23. The top must lie above foot.
    float l = (p.top.x - p.leftFoot) * capH / (foot - p.top.y);
    float r = (p.rightFoot - p.top.x) * capH / (foot - p.top.y);
    float y = p.top.y + capH;
    FillPolygon(img,
                {p.top,
                 {p.top.x + r, y},
                 {p.top.x + r * 0.5f, y - 5},
                 {p.top.x + 2, y + 3},
                 {p.top.x - l * 0.4f, y - 4},
                 {p.top.x - l, y}},
                Rgb{250, 252, 255});
    // Repeats the right-hand points of the cap in a darker tone, so a change to the ragged edge
    // belongs in both polygons.
    FillPolygon(img, {p.top, {p.top.x + r, y}, {p.top.x + r * 0.5f, y - 5}, {p.top.x + 2, y + 3}},
                Rgb{212, 222, 242});
  }
}

void PaintLand(Image& img) {
  // Far hills, then the meadow that runs down to the beach.
  FillShaded(
      img, Box{0, 150, 200, 320},
      [](float x, float y) {
        // This edge lies 16 - 0.04 * x above the top of the meadow, which keeps a strip of hill in
        // view behind it: 16 pixels at x = 0, 12 at x = 100.
        return y > HillTop(x) - 10 + 0.04f * x && x < 190 - (y - 176) * 0.9f;
      },
      [](float, float y) {
        return Mix(Rgb{80, 150, 92}, Rgb{60, 128, 78}, (y - 160) / 40);
      });
  auto meadow = [](float x, float y) {
    float shore = 172 - (y - 190) * 0.22f;  // the shore leans left as it comes nearer
    return y > HillTop(x) + 6 && x < shore;
  };
  FillShaded(img, Box{0, 170, 190, 320}, meadow, [](float x, float y) {
    Rgb c = Mix(Rgb{128, 200, 96}, Rgb{84, 164, 72}, (y - 180) / 140);
    // The darkening grows from zero at n = 0.6, so the patches have no hard edge; n = 0.8 gives a
    // blend of 0.4.
    float n = SmoothNoise(x * 0.25f, y * 0.25f, 5);
    return Mix(c, Scale(c, 0.88f), n > 0.6f ? (n - 0.6f) * 2 : 0.0f);
  });
  // Beach along the bottom right, with foam where the sea meets it.
  auto beachTop = [](float x) { return 252 - (x - 160) * 0.05f + 2 * std::sin(x * 0.08f); };
  FillShaded(
      img, Box{130, 230, 320, 320},
      [&](float x, float y) {
        // The same shore formula as in meadow. Sand starts 6 pixels to the left of it, over the
        // grass, so no water shows between; both copies must change together.
        float shore = 172 - (y - 190) * 0.22f;
        return y > beachTop(x) && x >= shore - 6;
      },
      [](float x, float y) {
        float n = Hash01(static_cast<int>(x), static_cast<int>(y), 9);
        Rgb c = Mix(Rgb{246, 222, 160}, Rgb{232, 198, 130}, (y - 250) / 70);
        return n > 0.93f ? Scale(c, 0.9f) : c;
      });
  // The ellipses are wider than one column and merge into an unbroken line. They follow the sand
  // in order to cover its upper edge.
  for (int x = 150; x < kPictureSize; ++x) {
    float y = beachTop(static_cast<float>(x));
    FillEllipse(img, x + 0.5f, y, 1.5f, 1.8f, Rgb{246, 250, 255});
  }
}

void PaintHouse(Image& img) {
  FillRect(img, 14, 194, 48, 2, Rgb{60, 120, 60});
  FillRect(img, 16, 190, 44, 38, Rgb{244, 230, 198});
  FillRect(img, 50, 190, 10, 38, Rgb{222, 204, 170});
  // The chimney reaches down to y 182, but the roof painted next crosses it between about y 172
  // and 178 and hides its foot.
  FillRect(img, 44, 166, 7, 16, Rgb{150, 70, 60});
  FillPolygon(img, {{8, 194}, {38, 166}, {68, 194}}, Rgb{206, 60, 52});
  FillPolygon(img, {{38, 166}, {68, 194}, {60, 194}, {38, 174}}, Rgb{170, 42, 40});
  FillRect(img, 32, 208, 11, 20, Rgb{130, 78, 44});
  SetPixel(img, 40, 218, Rgb{240, 210, 120});
  FillRect(img, 20, 200, 10, 10, Rgb{120, 90, 60});
  FillRect(img, 21, 201, 8, 8, Rgb{170, 220, 250});
  FillRect(img, 21, 204, 8, 1, Rgb{120, 90, 60});
  FillRect(img, 24, 201, 1, 8, Rgb{120, 90, 60});
  FillRect(img, 12, 228, 52, 3, Rgb{92, 150, 70});
}

void PaintTree(Image& img) {
  FillPolygon(img, {{116, 236}, {118, 198}, {124, 198}, {127, 236}}, Rgb{118, 78, 46});
  FillPolygon(img, {{121, 210}, {132, 200}, {134, 202}, {123, 214}}, Rgb{118, 78, 46});
  const Rgb dark{46, 118, 56};
  const Rgb leaf{70, 152, 64};
  const Rgb light{120, 190, 86};
  // The crown is painted after the trunk and covers its top: the trunk starts at y 198 and this
  // ellipse reaches down to 210.
  FillEllipse(img, 120, 188, 28, 22, dark);
  FillEllipse(img, 104, 186, 14, 13, leaf);
  FillEllipse(img, 122, 176, 17, 14, leaf);
  FillEllipse(img, 138, 188, 13, 12, leaf);
  FillEllipse(img, 118, 196, 16, 10, leaf);
  FillEllipse(img, 116, 172, 7, 5, light);
  FillEllipse(img, 102, 182, 5, 4, light);
  const Point apples[] = {{108, 192}, {127, 184}, {137, 194}, {118, 201}, {112, 178}};
  for (Point a : apples) {
    FillEllipse(img, a.x, a.y, 2.8f, 2.8f, Rgb{214, 48, 48});
    SetPixel(img, static_cast<int>(a.x) - 1, static_cast<int>(a.y) - 1, Rgb{255, 170, 160});
  }
  FillEllipse(img, 121, 237, 16, 3, Rgb{70, 140, 62});
}

void PaintSailboat(Image& img) {
  // Every x position in the boat is taken from mast, while the heights are fixed numbers.
  const float mast = 202;
  FillPolygon(img, {{mast, 100}, {mast + 12, 104}, {mast, 108}}, Rgb{222, 50, 60});
  DrawLine(img, Point{mast, 100}, Point{mast, 200}, 2.0f, Rgb{96, 70, 50});
  FillShaded(
      img, Box{mast + 2, 112, mast + 40, 196},
      [=](float x, float y) {
        return InPolygon(x, y, {{mast + 2, 112}, {mast + 40, 194}, {mast + 2, 194}});
      },
      [=](float x, float) {
        return Mix(Rgb{255, 255, 255}, Rgb{214, 222, 236}, (x - mast) / 40);
      });
  FillPolygon(img, {{mast - 2, 126}, {mast - 2, 194}, {mast - 30, 194}}, Rgb{250, 236, 200});
  // A soft reflection under the hull.
  FillEllipse(img, mast + 1, 216, 30, 4, Rgb{40, 112, 186});
  FillPolygon(img, {{mast - 30, 198}, {mast + 32, 198}, {mast + 24, 212}, {mast - 22, 212}},
              Rgb{176, 64, 44});
  FillRect(img, static_cast<int>(mast) - 29, 198, 60, 3, Rgb{246, 240, 226});
  FillEllipse(img, mast - 12, 205, 2, 2, Rgb{250, 230, 160});
  FillEllipse(img, mast + 4, 205, 2, 2, Rgb{250, 230, 160});
}

void PaintLighthouse(Image& img) {
  const float cx = 282;
  // Beams of light across the sky to both sides.
  const Rgb beam{255, 248, 196};
  // Both beams start at (cx, 100), the centre of the lamp. They are painted first so that the
  // lantern covers the point where they meet.
  FillShaded(
      img, Box{238, 82, 320, 118},
      [=](float x, float y) {
        return InPolygon(x, y, {{cx, 100}, {238, 86}, {238, 114}}) ||
               InPolygon(x, y, {{cx, 100}, {320, 88}, {320, 112}});
      },
      [=](float, float) { return beam; });
  // Rocks at the foot, then the striped tower.
  FillEllipse(img, 266, 234, 22, 12, Rgb{112, 112, 124});
  FillEllipse(img, 300, 238, 22, 12, Rgb{96, 96, 110});
  FillEllipse(img, 282, 230, 24, 9, Rgb{136, 136, 148});
  FillEllipse(img, 262, 228, 8, 4, Rgb{168, 168, 178});
  FillShaded(
      img, Box{cx - 18, 108, cx + 18, 228},
      [=](float x, float y) {
        return InPolygon(x, y, {{cx - 10, 110}, {cx + 10, 110}, {cx + 17, 228}, {cx - 17, 228}});
      },
      [=](float x, float y) {
        // Bands are 20 high, counted from y 110: y 125 gives 0 and red, y 135 gives 1 and white.
        // The tower is 118 high, so its sixth and last band is 18.
        bool red = static_cast<int>((y - 110) / 20) % 2 == 0;
        Rgb base = red ? Rgb{214, 56, 56} : Rgb{250, 246, 240};
        return x > cx + 3 ? Scale(base, 0.82f) : base;
      });
  FillRect(img, static_cast<int>(cx) - 3, 196, 7, 12, Rgb{80, 60, 50});
  FillRect(img, static_cast<int>(cx) - 14, 106, 29, 4, Rgb{60, 60, 70});
  // An odd width of 19 from cx - 9 has its middle at cx + 0.5, which is why the lamp and the roof
  // use that centre.
  FillRect(img, static_cast<int>(cx) - 9, 93, 19, 13, Rgb{60, 60, 70});
  FillRect(img, static_cast<int>(cx) - 7, 95, 15, 10, Rgb{255, 232, 110});
  FillEllipse(img, cx + 0.5f, 100, 4, 3.5f, Rgb{255, 255, 226});
  FillPolygon(img, {{cx - 11, 94}, {cx + 0.5f, 84}, {cx + 12, 94}}, Rgb{196, 48, 48});
  FillEllipse(img, cx + 0.5f, 83, 2, 2, Rgb{60, 60, 70});
}

void PaintFenceAndFlowers(Image& img) {
  const Rgb post{250, 250, 246};
  const Rgb postShade{200, 204, 210};
  FillRect(img, 0, 262, 80, 4, postShade);
  FillRect(img, 0, 276, 80, 4, postShade);
  for (int x = 4; x < 80; x += 14) {
    FillPolygon(
        img, {{x + 0.0f, 256}, {x + 4.5f, 251}, {x + 9.0f, 256}, {x + 9.0f, 290}, {x + 0.0f, 290}},
        post);
    FillRect(img, x + 7, 256, 2, 34, postShade);
  }
  const Rgb petals[] = {
      {232, 52, 72}, {255, 200, 50}, {240, 110, 180}, {255, 130, 60}, {232, 52, 72}};
  // Needs one entry in petals for each turn. The flowers alternate between y 298 and 304, and the
  // head comes last to cover the stem's top.
  for (int i = 0; i < 5; ++i) {
    float x = 10 + i * 15.0f;
    float y = 298 + (i % 2) * 6.0f;
    DrawLine(img, Point{x, y}, Point{x, y + 16}, 2, Rgb{50, 130, 50});
    FillEllipse(img, x + 4, y + 10, 4, 2, Rgb{70, 150, 60});
    FillPolygon(img,
                {{x - 5, y - 8},
                 {x - 2.5f, y - 3},
                 {x, y - 9},
                 {x + 2.5f, y - 3},
                 {x + 5, y - 8},
                 {x + 5, y - 1},
                 {x, y + 3},
                 {x - 5, y - 1}},
                petals[i]);
  }
}

void PaintMushrooms(Image& img) {
  struct Cap {
    float x, y, r;
  };
  const Cap caps[] = {{112, 282, 20}, {143, 300, 11}};
  for (const Cap& c : caps) {
    FillRoundRect(img, Box{c.x - c.r * 0.38f, c.y - 2, c.x + c.r * 0.38f, c.y + c.r * 1.2f},
                  c.r * 0.3f, Rgb{246, 236, 214});
    // The + 1 makes up for truncation and keeps the strip visible for a small r: 11 * 0.25 is cut
    // to 2 and becomes 3.
    FillRect(img, static_cast<int>(c.x + c.r * 0.12f), static_cast<int>(c.y),
             static_cast<int>(c.r * 0.25f) + 1, static_cast<int>(c.r * 1.1f), Rgb{220, 206, 180});
    FillShape(
        img, Box{c.x - c.r, c.y - c.r, c.x + c.r, c.y + 2},
        [=](float x, float y) {
          // Keeping only what lies above c.y + 1 turns the ellipse into a dome with a flat base,
          // which hides the top of the stem.
          return y < c.y + 1 && InEllipse(x, y, c.x, c.y + 1, c.r, c.r * 0.85f);
        },
        Rgb{220, 44, 44});
    FillEllipse(img, c.x - c.r * 0.45f, c.y - c.r * 0.45f, c.r * 0.18f, c.r * 0.15f,
                Rgb{255, 255, 255});
    FillEllipse(img, c.x + c.r * 0.3f, c.y - c.r * 0.6f, c.r * 0.14f, c.r * 0.12f,
                Rgb{255, 255, 255});
    FillEllipse(img, c.x + c.r * 0.55f, c.y - c.r * 0.15f, c.r * 0.12f, c.r * 0.11f,
                Rgb{255, 255, 255});
    FillEllipse(img, c.x - c.r * 0.05f, c.y - c.r * 0.2f, c.r * 0.12f, c.r * 0.1f,
                Rgb{255, 255, 255});
  }
  for (int i = 0; i < 6; ++i) {
    float x = 88 + i * 13.0f;
    float y = 312 - (i % 3) * 3.0f;
    DrawLine(img, Point{x, y}, Point{x - 3, y - 7}, 1.6f, Rgb{60, 140, 56});
    DrawLine(img, Point{x, y}, Point{x + 3, y - 8}, 1.6f, Rgb{60, 140, 56});
  }
}

void PaintUmbrella(Image& img) {
  const float cx = 202, top = 258;
  DrawLine(img, Point{cx, top}, Point{cx - 5, 316}, 2.4f, Rgb{120, 90, 70});
  FillShaded(
      img, Box{cx - 32, top - 16, cx + 32, top + 10},
      [=](float x, float y) {
        // The cosine has a period of about 64 pixels, the width of the canopy, so the lower rim
        // forms one arch: highest at the centre, at top + 2, and falling to both sides.
        return InEllipse(x, y, cx, top + 8, 32, 24) && y < top + 8 - 6 * std::cos((x - cx) / 10.2f);
      },
      [=](float x, float) {
        // The canopy is 64 wide, so 10.7 gives six stripes, numbered 0 to 5 from the left.
        int stripe = static_cast<int>(std::floor((x - cx + 32) / 10.7f));
        return stripe % 2 == 0 ? Rgb{236, 70, 80} : Rgb{255, 250, 240};
      });
  FillEllipse(img, cx, top - 16, 2, 2, Rgb{120, 90, 70});
  FillEllipse(img, cx + 20, 312, 9, 3, Rgb{220, 190, 124});
  FillRoundRect(img, Box{cx + 14, 298, cx + 26, 310}, 2, Rgb{60, 140, 220});
  DrawLine(img, Point{cx + 13, 299}, Point{cx + 27, 299}, 1.4f, Rgb{40, 100, 180});
}

void PaintCrabAndStar(Image& img) {
  const Rgb crab{226, 70, 52};
  const Rgb crabDark{176, 44, 36};
  const float cx = 268, cy = 296;
  // side is -1 and then 1, which mirrors every x offset about cx. The body follows the loop so
  // that it covers the inner ends of the arms and eye stalks.
  for (int side = -1; side <= 1; side += 2) {
    for (int leg = 0; leg < 3; ++leg) {
      float y = cy + 1 + leg * 3.0f;
      DrawLine(img, Point{cx + side * 8.0f, y}, Point{cx + side * 17.0f, y + 5}, 2, crabDark);
    }
    DrawLine(img, Point{cx + side * 9.0f, cy - 4}, Point{cx + side * 15.0f, cy - 12}, 2.6f, crab);
    FillEllipse(img, cx + side * 16.0f, cy - 15, 5, 4, crab);
    // The notch in the claw is painted in the beach's lighter tint, not cut out, so it looks open
    // only against sand.
    FillPolygon(
        img,
        {{cx + side * 15.0f, cy - 16}, {cx + side * 22.0f, cy - 21}, {cx + side * 18.0f, cy - 14}},
        Rgb{246, 222, 160});
    DrawLine(img, Point{cx + side * 4.0f, cy - 7}, Point{cx + side * 5.0f, cy - 13}, 1.4f,
             crabDark);
    FillEllipse(img, cx + side * 5.0f, cy - 14, 2.6f, 2.6f, Rgb{255, 255, 255});
    FillEllipse(img, cx + side * 5.0f, cy - 14, 1.3f, 1.3f, Rgb{20, 20, 30});
  }
  FillEllipse(img, cx, cy, 12, 8, crab);
  FillEllipse(img, cx - 3, cy - 3, 5, 2.5f, Rgb{246, 120, 96});
  // A five-pointed starfish.
  std::vector<Point> star;
  // Ten vertices, 36 degrees apart, alternate between radius 13 and 5.5. The added 0.2 tilts the
  // star by about 11 degrees.
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + i * kPi / 5 + 0.2f;
    float r = i % 2 == 0 ? 13.0f : 5.5f;
    star.push_back(Point{300 + std::cos(a) * r, 268 + std::sin(a) * r});
  }
  FillPolygon(img, star, Rgb{250, 146, 60});
  FillEllipse(img, 300, 268, 3, 3, Rgb{255, 190, 110});
  FillEllipse(img, 250, 314, 5, 3, Rgb{250, 236, 230});
  FillEllipse(img, 306, 308, 4, 3, Rgb{240, 200, 210});
}

}  // namespace

Image DrawPicture() {
  Image img = MakeImage(kPictureSize, kPictureSize, Rgb{0, 0, 0});
  // Mountains have to come before the land, which covers part of their lower slopes. The
  // lighthouse has to come after it, because its rocks overlap the upper edge of the beach.
  PaintSkyAndSea(img);
  PaintSun(img);
  PaintCloud(img, 118, 44, 1.0f);
  PaintCloud(img, 232, 70, 0.45f);
  PaintGull(img, 184, 30, 1.0f);
  PaintGull(img, 206, 44, 0.8f);
  PaintGull(img, 222, 24, 0.7f);
  PaintBalloon(img);
  PaintMountains(img);
  PaintLand(img);
  PaintLighthouse(img);
  PaintSailboat(img);
  PaintHouse(img);
  PaintTree(img);
  PaintFenceAndFlowers(img);
  PaintMushrooms(img);
  PaintUmbrella(img);
  PaintCrabAndStar(img);
  return img;
}
