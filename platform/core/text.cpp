// TextOutA and the UTF-8 drawing the backends use for their own dialogs: FreeType coverage
// blended in the text colour, the top-left of the text cell at (x, y).
#include <cstdint>
#include <string>

#include "platform/core/core.h"
#include "platform/core/draw_log.h"
#include "platform/core/fonts.h"
#include "platform/core/objects.h"
#include "platform/core/text_codec.h"

namespace {

// Fixed buffers: the game's texts are well under this; longer ones are drawn piece by piece.
constexpr std::size_t kChunk = 256;

// Borrowed pixels in rows of exactly width entries, with no padding: pixel (x, y) is at y * width
// + x.
struct Target {
  std::uint32_t* pixels;
  int width;
  int height;
};

// Mixes each 8-bit channel by coverage a. Adding 127 rounds to nearest: s = 10, d = 0, a = 250
// gives 2627 / 255 = 10, where plain division would give 9. The top byte comes out zero, whatever
// dst held.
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
    // Rows grow downwards while top counts up: baseline 20 and top 12 put row 0 at 8.
    int py = baseline - g.top + r;
    if (py < 0 || py >= t.height) continue;
    for (int c = 0; c < g.width; ++c) {
      int px = penX + g.left + c;
      if (px < 0 || px >= t.width) continue;
      std::uint32_t a = g.coverage[static_cast<std::size_t>(r) * g.width + c];
      if (a == 0) continue;
      std::uint32_t& d = t.pixels[static_cast<std::size_t>(py) * t.width + px];
      // Full coverage stores rgb as it is, so callers pass it with a zero top byte to match what
      // Blend produces.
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
    // Measuring takes the same glyphs and advances as drawing, so both end at the same pen
    // position.
    if (target != nullptr) DrawGlyph(*target, glyph, penX, baseline, rgb);
    penX += glyph.advance;
  }
  return penX;
}

void FillRect(const Target& t, int x, int y, int w, int h, std::uint32_t rgb) {
  // The end still counts from the unclamped y: y = -5 with h = 20 fills rows 0 to 14.
  for (int py = y < 0 ? 0 : y; py < y + h && py < t.height; ++py) {
    for (int px = x < 0 ? 0 : x; px < x + w && px < t.width; ++px) {
      t.pixels[static_cast<std::size_t>(py) * t.width + px] = rgb;
    }
  }
}

// COLORREF keeps red in the low byte, the pixels keep it in bits 16 to 23: 0x00112233 becomes
// 0x00332211.
std::uint32_t ToPixel(plat::COLORREF color) {
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

int MeasureCp932(core::Face* face, const char* text, std::size_t length) {
  char32_t cps[kChunk];
  int width = 0;
  // DecodeCp932 moves text and length past what it decoded, which ends the loop; width goes in as
  // the pen and so adds up over the chunks.
  while (length > 0)
    width = Run(nullptr, face, cps, core::DecodeCp932(text, length, cps, kChunk), width, 0, 0);
  return width;
}

}  // namespace

namespace plat {

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
  if (!core::IsLiveDc(dc) || length < 0 || (text == nullptr && length > 0)) return FALSE;
  // Logged before the bitmap and face are looked at, so text that reaches no pixels is in the log
  // too.
  if (core::DrawLogOn()) {
    std::string utf8 = core::Cp932ToUtf8(text, length);
    core::LogText(dc, x, y, utf8.data(), static_cast<int>(utf8.size()));
  }
  dc->drawn = true;
  GdiObject& bitmap = *dc->bitmap;
  if (&bitmap == core::DefaultBitmap() || length == 0) return TRUE;
  core::Face* face = core::FaceForFontName(dc->font->faceName, dc->font->fontHeight);
  if (face == nullptr) return FALSE;
  Target target{core::PixelData(bitmap), bitmap.width, bitmap.height};
  auto left = static_cast<std::size_t>(length);
  // The background of the whole string goes down before the first glyph; filling chunk by chunk
  // could cover the overhang of a glyph already drawn.
  if (dc->bkMode == OPAQUE) {
    int width = MeasureCp932(face, text, left);
    FillRect(target, x, y, width, core::Ascender(face) + core::Descender(face),
             ToPixel(dc->bkColor));
  }
  char32_t cps[kChunk];
  int penX = x;
  // The measuring above worked on its own copies, so text and left still stand at the start.
  while (left > 0) {
    std::size_t count = core::DecodeCp932(text, left, cps, kChunk);
    penX = Run(&target, face, cps, count, penX, y, ToPixel(dc->textColor));
  }
  return TRUE;
}

}  // namespace plat

namespace core {

int DrawUtf8(std::uint32_t* pixels, int width, int height, int x, int y, const std::string& utf8,
             const std::string& fontFile, int fontHeight, std::uint32_t rgb) {
  Face* face = FindFace(fontFile, fontHeight);
  if (face == nullptr) return 0;
  Target target{pixels, width, height};
  // Without a usable target the text is only measured, and the returned advance is the same.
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
