// Text drawing from glyphs, for TextOutA and for the UTF-8 texts the backends draw in their own
// dialogs: FreeType coverage blended in the text colour, the top-left of the text cell at (x, y).
#include <cstdint>
#include <string>

#include "platform/raster/fonts.h"
#include "platform/raster/objects.h"
#include "platform/raster/raster.h"
#include "platform/raster/text.h"
#include "platform/raster/text_codec.h"

namespace {

// Fixed buffers: the game's texts are well under this; longer ones are drawn piece by piece.
constexpr std::size_t kChunk = 256;
struct Target {
  std::uint32_t* pixels;
  int width;
  int height;
};

std::uint32_t Blend(std::uint32_t dst, std::uint32_t rgb, std::uint32_t a) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    std::uint32_t d = (dst >> shift) & 0xFF, s = (rgb >> shift) & 0xFF;
    out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

void DrawGlyph(const Target& t, const core::Glyph& g, int penX, int baseline, std::uint32_t rgb) {
  for (int r = 0; r < g.height; ++r) {
    int py = baseline - g.top + r;
    if (py < 0 || py >= t.height) continue;
    for (int c = 0; c < g.width; ++c) {
      int px = penX + g.left + c;
      if (px < 0 || px >= t.width) continue;
      std::uint32_t a = g.coverage[static_cast<std::size_t>(r) * g.width + c];
      if (a == 0) continue;
      std::uint32_t& d = t.pixels[static_cast<std::size_t>(py) * t.width + px];
      d = a == 255 ? rgb : Blend(d, rgb, a);
    }
  }
}

// Draws (when target is given) or measures code points; returns the pen's new x.
int Run(const Target* target, core::Face* face, const char32_t* cps, std::size_t count, int penX,
        int y, std::uint32_t rgb) {
  int baseline = y + core::Ascender(face);
  for (std::size_t i = 0; i < count; ++i) {
    const core::Glyph& glyph = core::GlyphFor(face, cps[i]);
    if (target != nullptr) DrawGlyph(*target, glyph, penX, baseline, rgb);
    penX += glyph.advance;
  }
  return penX;
}

void FillRect(const Target& t, int x, int y, int w, int h, std::uint32_t rgb) {
  for (int py = y < 0 ? 0 : y; py < y + h && py < t.height; ++py) {
    for (int px = x < 0 ? 0 : x; px < x + w && px < t.width; ++px) {
      t.pixels[static_cast<std::size_t>(py) * t.width + px] = rgb;
    }
  }
}

std::uint32_t ToPixel(plat::COLORREF color) {
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

}  // namespace

namespace core {

void DrawDcText(plat::HDC dc, int x, int y, const char* text, std::size_t length, Face* face,
                TextDecoder decode) {
  plat::GdiObject& bitmap = *dc->bitmap;
  Target target{PixelData(bitmap), bitmap.width, bitmap.height};
  char32_t cps[kChunk];
  if (dc->bkMode == plat::OPAQUE) {
    const char* measured = text;
    std::size_t left = length;
    int width = 0;
    while (left > 0)
      width = Run(nullptr, face, cps, decode(measured, left, cps, kChunk), width, 0, 0);
    FillRect(target, x, y, width, Ascender(face) + Descender(face), ToPixel(dc->bkColor));
  }
  int penX = x;
  while (length > 0) {
    std::size_t count = decode(text, length, cps, kChunk);
    penX = Run(&target, face, cps, count, penX, y, ToPixel(dc->textColor));
  }
}

int DrawUtf8(std::uint32_t* pixels, int width, int height, int x, int y, const std::string& utf8,
             const std::string& fontFile, int fontHeight, std::uint32_t rgb) {
  Face* face = FindFace(fontFile, fontHeight);
  if (face == nullptr) return 0;
  Target target{pixels, width, height};
  const Target* draw = pixels != nullptr && width > 0 && height > 0 ? &target : nullptr;
  const char* text = utf8.data();
  std::size_t left = utf8.size();
  char32_t cps[kChunk];
  int penX = x;
  while (left > 0) {
    std::size_t count = DecodeUtf8(text, left, cps, kChunk);
    penX = Run(draw, face, cps, count, penX, y, rgb & 0x00FFFFFF);
  }
  return penX - x;
}

int MeasureUtf8(const std::string& utf8, const std::string& fontFile, int fontHeight) {
  return DrawUtf8(nullptr, 0, 0, 0, 0, utf8, fontFile, fontHeight, 0);
}

}  // namespace core
