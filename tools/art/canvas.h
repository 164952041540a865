// RGB images in memory and the anti-aliased shape filling that all artwork is drawn with.
#pragma once

#include <cstdint>
#include <vector>

struct Rgb {
  std::uint8_t r;
  std::uint8_t g;
  std::uint8_t b;
  bool operator==(const Rgb&) const = default;
};

// Top row first, no padding.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
};

struct Point {
  float x;
  float y;
};

// A float rectangle in pixel units; shapes are sampled inside it only.
struct Box {
  float x0;
  float y0;
  float x1;
  float y1;
};

Image MakeImage(int width, int height, Rgb fill);
bool Inside(const Image& image, int x, int y);
Rgb PixelAt(const Image& image, int x, int y);
void SetPixel(Image& image, int x, int y, Rgb colour);
// Lays colour over the pixel with the given opacity 0..1.
void BlendPixel(Image& image, int x, int y, Rgb colour, float alpha);
void FillRect(Image& image, int x, int y, int width, int height, Rgb colour);
void CopyRect(Image& dst, int dx, int dy, const Image& src, int sx, int sy, int width, int height);
Image MirrorX(const Image& src);

Rgb Mix(Rgb a, Rgb b, float t);
Rgb Scale(Rgb c, float factor);
float Clamp01(float v);

// Deterministic noise, our own: the same value for the same inputs on every run.
float Hash01(int x, int y, std::uint32_t seed);
float SmoothNoise(float x, float y, std::uint32_t seed);

// Sampled inside tests for the shapes below.
bool InEllipse(float x, float y, float cx, float cy, float rx, float ry);
bool InPolygon(float x, float y, const std::vector<Point>& points);
bool InCapsule(float x, float y, Point a, Point b, float radius);
bool InRoundRect(float x, float y, Box box, float radius);

// Each pixel's coverage is the share of 4x4 samples inside the shape; paint gives the colour
// at the pixel's centre.
template <class InsideFn, class PaintFn>
void FillShaded(Image& image, Box box, InsideFn inside, PaintFn paint) {
  int x0 = static_cast<int>(box.x0) - 1;
  int y0 = static_cast<int>(box.y0) - 1;
  int x1 = static_cast<int>(box.x1) + 1;
  int y1 = static_cast<int>(box.y1) + 1;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (!Inside(image, x, y)) continue;
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          if (inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f)) ++hits;
        }
      }
      if (hits > 0) BlendPixel(image, x, y, paint(x + 0.5f, y + 0.5f), hits / 16.0f);
    }
  }
}

template <class InsideFn>
void FillShape(Image& image, Box box, InsideFn inside, Rgb colour) {
  FillShaded(image, box, inside, [colour](float, float) { return colour; });
}

void FillEllipse(Image& image, float cx, float cy, float rx, float ry, Rgb colour);
void FillPolygon(Image& image, const std::vector<Point>& points, Rgb colour);
void DrawLine(Image& image, Point a, Point b, float width, Rgb colour);
void FillRoundRect(Image& image, Box box, float radius, Rgb colour);
// A vertical gradient from top colour to bottom colour across the box.
void FillRoundRectGradient(Image& image, Box box, float radius, Rgb top, Rgb bottom);
