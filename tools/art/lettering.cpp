// FreeType glyph rendering into coverage masks.
#include "tools/art/lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Turns UTF-8 text into coverage masks with FreeType and paints them as outlined lettering.
// LoadFonts must have succeeded before RenderText, which takes its face from the shared fonts
// without checking. RenderText places glyph bitmaps along a pen, then merges them into one padded
// mask; Dilate widens that mask, and DrawOutlinedText paints the wide one first with the original
// on top. The pixel size is state of the shared face, so RenderText sets it on each call.
struct FontFile {
  const char* path;
  const char* package;
};

// The font is build input from Debian packages, never committed.
constexpr FontFile kFontFiles[kFaceCount] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
    {"/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", "fonts-ipafont-gothic"},
};

struct Fonts {
  FT_Library library = nullptr;
  FT_Face faces[kFaceCount] = {};
  bool loaded = false;
};

Fonts fonts;

// Malformed sequences become U+FFFD, so a bad literal shows rather than reads past the text.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = text[i];
    // The lead byte's high bits give the number of continuation bytes: 0xE3 >> 4 is 14, so two
    // follow. A stray continuation byte, or 0xF8 and above, gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload, 0x1F, 0x0F or 0x07 for one to three extras. E2 82 AC
    // runs 0x2, 0x82, 0x20AC.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = text[i + k];
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only its lead byte is skipped, so a valid character right behind it is
    // still decoded.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

// Position relative to the pen's start on the baseline, with y growing downwards; gray holds the
// rows without padding.
struct PlacedGlyph {
  int x;
  int y;
  int width;
  int rows;
  std::vector<unsigned char> gray;
};

}  // namespace

bool LoadFonts(std::string& error) {
  if (fonts.loaded) return true;
  if (FT_Init_FreeType(&fonts.library) != 0) {
    error = "FreeType does not start";
    return false;
  }
  for (int i = 0; i < kFaceCount; ++i) {
    if (FT_New_Face(fonts.library, kFontFiles[i].path, 0, &fonts.faces[i]) != 0) {
      error = std::string("font missing: ") + kFontFiles[i].path + " (Debian package " +
              kFontFiles[i].package + ")";
      return false;
    }
  }
  fonts.loaded = true;
  return true;
}

Coverage RenderText(FontFace face, int pixelSize, std::string_view utf8, int pad) {
  FT_Face ft = fonts.faces[face];
  FT_Set_Pixel_Sizes(ft, 0, pixelSize);
  std::vector<PlacedGlyph> glyphs;
  int pen = 0;
  FT_UInt previous = 0;
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  for (char32_t cp : DecodeUtf8(utf8)) {
    FT_UInt index = FT_Get_Char_Index(ft, cp);
    if (previous != 0 && FT_HAS_KERNING(ft)) {
      FT_Vector kern;
      FT_Get_Kerning(ft, previous, index, FT_KERNING_DEFAULT, &kern);
      // FreeType gives kerning and advances in 1/64 pixel; the shift keeps whole pixels.
      pen += static_cast<int>(kern.x >> 6);
    }
    previous = index;
    if (FT_Load_Glyph(ft, index, FT_LOAD_RENDER) != 0) continue;
    FT_GlyphSlot slot = ft->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    // bitmap_top counts upwards from the baseline, so it is negated: 12 rows above becomes y =
    // -12.
    PlacedGlyph g{pen + slot->bitmap_left,
                  -slot->bitmap_top,
                  static_cast<int>(bm.width),
                  static_cast<int>(bm.rows),
                  {}};
    for (unsigned r = 0; r < bm.rows; ++r) {
      // pitch is the byte step between rows and can differ from the width, so rows are copied one
      // by one.
      const unsigned char* row = bm.buffer + static_cast<long>(r) * bm.pitch;
      g.gray.insert(g.gray.end(), row, row + bm.width);
    }
    // A space has no bitmap and must not touch the bounds, but its advance below still moves the
    // pen.
    if (g.width > 0 && g.rows > 0) {
      minX = std::min(minX, g.x);
      minY = std::min(minY, g.y);
      maxX = std::max(maxX, g.x + g.width);
      maxY = std::max(maxY, g.y + g.rows);
      glyphs.push_back(std::move(g));
    }
    pen += static_cast<int>(slot->advance.x >> 6);
  }
  Coverage cov;
  if (glyphs.empty()) return cov;
  cov.width = maxX - minX + 2 * pad;
  cov.height = maxY - minY + 2 * pad;
  // With minY = -12 and pad = 3 the baseline is row 15.
  cov.baseline = pad - minY;
  cov.alpha.assign(static_cast<size_t>(cov.width) * cov.height, 0.0f);
  for (const PlacedGlyph& g : glyphs) {
    for (int r = 0; r < g.rows; ++r) {
      for (int c = 0; c < g.width; ++c) {
        int x = g.x - minX + pad + c;
        int y = g.y - minY + pad + r;
        float& a = cov.alpha[static_cast<size_t>(y) * cov.width + x];
        // Neighbouring glyphs may overlap, so their coverage adds up, capped at full.
        a = std::min(1.0f, a + g.gray[static_cast<size_t>(r) * g.width + c] / 255.0f);
      }
    }
  }
  return cov;
}

// The result keeps the input's size, so ink grown past the edge is cut off; the caller must pad
// the mask first.
Coverage Dilate(const Coverage& in, float radius) {
  Coverage out = in;
  int reach = static_cast<int>(std::ceil(radius));
  for (int y = 0; y < in.height; ++y) {
    for (int x = 0; x < in.width; ++x) {
      float best = 0.0f;
      for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
          float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
          // The weight fades over one pixel for a smooth edge: with radius 2, distance 1.5 counts
          // fully, 2 half and 2.5 nothing.
          float weight = Clamp01(radius + 0.5f - d);
          best = std::max(best, in.At(x + dx, y + dy) * weight);
        }
      }
      out.alpha[static_cast<size_t>(y) * in.width + x] = best;
    }
  }
  return out;
}

void DrawOutlinedText(Image& image, FontFace face, int pixelSize, std::string_view utf8, int x,
                      int y, int w, int h, Rgb top, Rgb bottom, Rgb outline, float outlineRadius) {
  // Room for the outline plus one pixel for its soft edge: radius 2.5 gives 4.
  int pad = static_cast<int>(std::ceil(outlineRadius)) + 1;
  Coverage fill = RenderText(face, pixelSize, utf8, pad);
  Coverage edge = Dilate(fill, outlineRadius);
  int left = x + (w - fill.width) / 2;
  int topY = y + (h - fill.height) / 2;
  PaintCoverage(image, edge, left, topY, outline);
  int inkTop = pad;
  int inkBottom = fill.height - pad;
  // The gradient runs over the ink rows only, leaving out the padding; max keeps the divisor above
  // zero.
  PaintCoverage(image, fill, left, topY, [&](int, int cy) {
    return Mix(top, bottom, static_cast<float>(cy - inkTop) / std::max(1, inkBottom - inkTop));
  });
}
