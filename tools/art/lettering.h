// Lettering through FreeType: texts become coverage masks that the artwork paints with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/art/canvas.h"

enum FontFace {
  FaceSans,      // DejaVu Sans
  FaceSansBold,  // DejaVu Sans Bold
  FaceGothic,    // IPA P Gothic, for Japanese
  kFaceCount
};

// Opens the font files at their fixed Debian paths once; false with a message naming the
// missing file and its package.
bool LoadFonts(std::string& error);

// Coverage 0..1 per pixel, top row first.
struct Coverage {
  int width = 0;
  int height = 0;
  int baseline = 0;  // row of the baseline inside the box
  std::vector<float> alpha;
  float At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
    return alpha[static_cast<size_t>(y) * width + x];
  }
};

// One line of text, boxed tightly around its ink with pad pixels on every side.
Coverage RenderText(FontFace face, int pixelSize, std::string_view utf8, int pad);
// Grows the ink by radius pixels, for outlines.
Coverage Dilate(const Coverage& in, float radius);

// Lays the coverage onto the image with its top-left at (x, y); paint(cx, cy) gives the colour
// at a coverage pixel.
template <class PaintFn>
void PaintCoverage(Image& image, const Coverage& cov, int x, int y, PaintFn paint) {
  for (int cy = 0; cy < cov.height; ++cy) {
    for (int cx = 0; cx < cov.width; ++cx) {
      float a = cov.At(cx, cy);
      if (a > 0.0f) BlendPixel(image, x + cx, y + cy, paint(cx, cy), a);
    }
  }
}

inline void PaintCoverage(Image& image, const Coverage& cov, int x, int y, Rgb colour) {
  PaintCoverage(image, cov, x, y, [colour](int, int) { return colour; });
}

// Outlined lettering with a vertical gradient fill, centred in the box (w x h at x, y).
void DrawOutlinedText(Image& image, FontFace face, int pixelSize, std::string_view utf8, int x,
                      int y, int w, int h, Rgb top, Rgb bottom, Rgb outline, float outlineRadius);
