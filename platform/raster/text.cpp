// Text drawing from glyphs, for TextOutA and for the UTF-8 texts the backends draw in their own
// dialogs: FreeType coverage blended in the text colour, the top-left of the text cell at (x, y).
#include <cstdint>
#include <string>

#include "platform/raster/fonts.h"
#include "platform/raster/frame_record.h"
#include "platform/raster/objects.h"
#include "platform/raster/raster.h"
#include "platform/raster/text.h"
#include "platform/raster/text_codec.h"
#include "platform/raster/text_runs.h"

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

// Only pixels inside clip, which lies inside the target, are touched.
void DrawGlyph(const Target& t, const raster::Glyph& g, int penX, int baseline, std::uint32_t rgb,
               const raster::Rect& clip) {
  for (int r = 0; r < g.height; ++r) {
    int py = baseline - g.top + r;
    if (py < clip.y || py >= clip.y + clip.h) continue;
    for (int c = 0; c < g.width; ++c) {
      int px = penX + g.left + c;
      if (px < clip.x || px >= clip.x + clip.w) continue;
      std::uint32_t a = g.coverage[static_cast<std::size_t>(r) * g.width + c];
      if (a == 0) continue;
      std::uint32_t& d = t.pixels[static_cast<std::size_t>(py) * t.width + px];
      d = a == 255 ? rgb : Blend(d, rgb, a);
    }
  }
}

// Draws (when target is given) or measures code points; returns the pen's new x.
int Run(const Target* target, raster::Face* face, const char32_t* cps, std::size_t count, int penX,
        int y, std::uint32_t rgb) {
  int baseline = y + raster::Ascender(face);
  const raster::Rect whole =
      target != nullptr ? raster::Rect{0, 0, target->width, target->height} : raster::Rect{};
  for (std::size_t i = 0; i < count; ++i) {
    const raster::Glyph& glyph = raster::GlyphFor(face, cps[i]);
    if (target != nullptr) DrawGlyph(*target, glyph, penX, baseline, rgb, whole);
    penX += glyph.advance;
  }
  return penX;
}

void FillRect(const Target& t, const raster::Rect& r, std::uint32_t rgb) {
  const raster::Rect inside = raster::Intersect(r, raster::Rect{0, 0, t.width, t.height});
  for (int py = inside.y; py < inside.y + inside.h; ++py) {
    std::uint32_t* row = t.pixels + static_cast<std::size_t>(py) * t.width;
    for (int px = inside.x; px < inside.x + inside.w; ++px) row[px] = rgb;
  }
}

std::uint32_t ToPixel(plat::COLORREF color) {
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

}  // namespace

namespace raster {

Rect TextArea(const TextRun& run, const TextDraw& draw) {
  Rect area{draw.x + run.ink.x, draw.y + run.ink.y, run.ink.w, run.ink.h};
  if (draw.opaque) area = Bounds(area, Rect{draw.x, draw.y, run.advance, run.cellHeight});
  return area;
}

void DrawRun(plat::GdiObject& bitmap, const TextRun& run, const TextDraw& draw, const Rect& clip) {
  Target target{PixelData(bitmap), bitmap.width, bitmap.height};
  if (draw.opaque) {
    FillRect(target, Intersect(clip, Rect{draw.x, draw.y, run.advance, run.cellHeight}),
             draw.bkRgb);
  }
  const int baseline = draw.y + run.ascender;
  for (int i = 0; i < run.glyphCount; ++i) {
    DrawGlyph(target, *run.glyphs[i], draw.x + run.penX[i], baseline, draw.rgb, clip);
  }
}

// A text the run cache takes is drawn from its run, or kept for the frame record; a longer one
// is decoded and drawn piece by piece.
void DrawDcText(plat::HDC dc, int x, int y, const char* text, std::size_t length, Face* face,
                TextDecoder decode) {
  plat::GdiObject& bitmap = *dc->bitmap;
  const Rect whole{0, 0, bitmap.width, bitmap.height};
  const TextDraw draw{x, y, ToPixel(dc->textColor), dc->bkMode == plat::OPAQUE,
                      ToPixel(dc->bkColor)};
  if (const TextRun* run = ShapeText(face, text, length, decode)) {
    const Rect area = Intersect(TextArea(*run, draw), whole);
    if (IsEmpty(area) || RecordText(bitmap, *run, draw, area)) return;
    BeforeChange(bitmap);
    DrawRun(bitmap, *run, draw, area);
    NoteChange(bitmap, area);
    return;
  }
  BeforeChange(bitmap);
  Target target{PixelData(bitmap), bitmap.width, bitmap.height};
  char32_t cps[kChunk];
  if (draw.opaque) {
    const char* measured = text;
    std::size_t left = length;
    int width = 0;
    while (left > 0)
      width = Run(nullptr, face, cps, decode(measured, left, cps, kChunk), width, 0, 0);
    FillRect(target, Rect{x, y, width, Ascender(face) + Descender(face)}, draw.bkRgb);
  }
  int penX = x;
  while (length > 0) {
    std::size_t count = decode(text, length, cps, kChunk);
    penX = Run(&target, face, cps, count, penX, y, draw.rgb);
  }
  NoteChange(bitmap, whole);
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

}  // namespace raster
