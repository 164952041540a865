// Pixels, colour arithmetic, our own noise and the basic anti-aliased shapes.
#include "tools/art/canvas.h"

#include <algorithm>
#include <cmath>

// Provides the image buffer and the drawing primitives for the artwork. Pixels lie row by row in
// one vector, and writes through SetPixel and BlendPixel are clipped, so shapes may hang over an
// edge. Each filled shape pairs a point-in-shape test with a bounding box and passes both to
// FillShape or FillShaded, so the box must enclose everything the test accepts. The noise depends
// only on its arguments, which makes repeated drawings identical.
Image MakeImage(int width, int height, Rgb fill) {
  Image image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * height, fill);
  return image;
}

bool Inside(const Image& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

// Unlike SetPixel this has no bounds check; the caller must keep x and y inside the image, as
// CopyRect does by asking Inside first.
Rgb PixelAt(const Image& image, int x, int y) {
  return image.pixels[static_cast<size_t>(y) * image.width + x];
}

void SetPixel(Image& image, int x, int y, Rgb colour) {
  if (Inside(image, x, y)) image.pixels[static_cast<size_t>(y) * image.width + x] = colour;
}

void BlendPixel(Image& image, int x, int y, Rgb colour, float alpha) {
  if (!Inside(image, x, y)) return;
  Rgb& p = image.pixels[static_cast<size_t>(y) * image.width + x];
  p = Mix(p, colour, alpha);
}

void FillRect(Image& image, int x, int y, int width, int height, Rgb colour) {
  for (int j = y; j < y + height; ++j) {
    for (int i = x; i < x + width; ++i) SetPixel(image, i, j, colour);
  }
}

// Clipped at both ends: pixels outside the source are skipped and leave the destination as it was.
void CopyRect(Image& dst, int dx, int dy, const Image& src, int sx, int sy, int width, int height) {
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      if (Inside(src, sx + i, sy + j)) SetPixel(dst, dx + i, dy + j, PixelAt(src, sx + i, sy + j));
    }
  }
}

Image MirrorX(const Image& src) {
  Image out = MakeImage(src.width, src.height, Rgb{0, 0, 0});
  for (int y = 0; y < src.height; ++y) {
    for (int x = 0; x < src.width; ++x) SetPixel(out, src.width - 1 - x, y, PixelAt(src, x, y));
  }
  return out;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Clamps t, so callers may overshoot: 0 or less gives a, 1 or more gives b. A channel going from
// 178 to 138 at t 0.25 becomes 168.
Rgb Mix(Rgb a, Rgb b, float t) {
  t = Clamp01(t);
  auto channel = [t](std::uint8_t u, std::uint8_t v) {
    return static_cast<std::uint8_t>(std::lround(u + (v - u) * t));
  };
  return Rgb{channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

Rgb Scale(Rgb c, float factor) {
  auto channel = [factor](std::uint8_t u) {
    // Factors above 1 saturate instead of wrapping: 200 * 1.5 is 300 and is stored as 255.
    return static_cast<std::uint8_t>(std::clamp(std::lround(u * factor), 0L, 255L));
  };
  return Rgb{channel(c.r), channel(c.g), channel(c.b)};
}

float Hash01(int x, int y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
  return (h >> 8) / 16777216.0f;
}

float SmoothNoise(float x, float y, std::uint32_t seed) {
  // Floor rather than a plain cast keeps the fraction between 0 and 1 for negative coordinates
  // too.
  int ix = static_cast<int>(std::floor(x));
  int iy = static_cast<int>(std::floor(y));
  float fx = x - ix;
  float fy = y - iy;
  // Eases the fraction so the slope is zero at the lattice points and no creases show there; 0.25
  // becomes about 0.156.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = Hash01(ix, iy, seed);
  float b = Hash01(ix + 1, iy, seed);
  float c = Hash01(ix, iy + 1, seed);
  float d = Hash01(ix + 1, iy + 1, seed);
  // Blends along x on the upper and lower lattice rows, then between the two along y.
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  float dx = (x - cx) / rx;
  float dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0f;
}

// Casts a ray to the right and flips the answer at each edge it crosses, so overlapping parts
// follow the even-odd rule. An empty list gives false.
bool InPolygon(float x, float y, const std::vector<Point>& points) {
  bool in = false;
  size_t n = points.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point& a = points[i];
    const Point& b = points[j];
    // The first test skips horizontal edges, which keeps the divisor from being zero, and counts a
    // vertex shared by two edges consistently.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

bool InCapsule(float x, float y, Point a, Point b, float radius) {
  float vx = b.x - a.x;
  float vy = b.y - a.y;
  float len2 = vx * vx + vy * vy;
  // Finds the nearest point of the segment, held to its ends. For a (0, 0), b (10, 0) and the
  // point (13, 4), t is 1 and the distance 5. When a equals b the shape is a disc.
  float t = len2 > 0 ? Clamp01(((x - a.x) * vx + (y - a.y) * vy) / len2) : 0.0f;
  float dx = x - (a.x + vx * t);
  float dy = y - (a.y + vy * t);
  return dx * dx + dy * dy <= radius * radius;
}

bool InRoundRect(float x, float y, Box box, float radius) {
  if (x < box.x0 || x > box.x1 || y < box.y0 || y > box.y1) return false;
  // Clamping to the box shrunk by the radius gives distance 0 along the straight parts, so only
  // the corners are rounded. The radius must not exceed half the shorter side, or the clamp bounds
  // cross.
  float cx = std::clamp(x, box.x0 + radius, box.x1 - radius);
  float cy = std::clamp(y, box.y0 + radius, box.y1 - radius);
  float dx = x - cx;
  float dy = y - cy;
  return dx * dx + dy * dy <= radius * radius;
}

void FillEllipse(Image& image, float cx, float cy, float rx, float ry, Rgb colour) {
  FillShape(
      image, Box{cx - rx, cy - ry, cx + rx, cy + ry},
      [=](float x, float y) { return InEllipse(x, y, cx, cy, rx, ry); }, colour);
}

void FillPolygon(Image& image, const std::vector<Point>& points, Rgb colour) {
  // Starts from the first point, so the list must not be empty.
  Box box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point& p : points) {
    box = Box{std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
              std::max(box.y1, p.y)};
  }
  FillShape(
      image, box, [&points](float x, float y) { return InPolygon(x, y, points); }, colour);
}

void DrawLine(Image& image, Point a, Point b, float width, Rgb colour) {
  float r = width / 2;
  // Grown by half the width to make room for the round ends.
  Box box{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
          std::max(a.y, b.y) + r};
  FillShape(
      image, box, [=](float x, float y) { return InCapsule(x, y, a, b, r); }, colour);
}

void FillRoundRect(Image& image, Box box, float radius, Rgb colour) {
  FillShape(
      image, box, [=](float x, float y) { return InRoundRect(x, y, box, radius); }, colour);
}

void FillRoundRectGradient(Image& image, Box box, float radius, Rgb top, Rgb bottom) {
  // The gradient spans the full box height, from top at y0 to bottom at y1, so the box needs a
  // height above zero.
  FillShaded(
      image, box, [=](float x, float y) { return InRoundRect(x, y, box, radius); },
      [=](float, float y) { return Mix(top, bottom, (y - box.y0) / (box.y1 - box.y0)); });
}
