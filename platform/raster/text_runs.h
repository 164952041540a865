// Shaped texts kept from frame to frame: a text drawn again with the same bytes in the same face
// costs no decoding and no glyph lookup. Private to the platform.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/raster/fonts.h"
#include "platform/raster/rects.h"
#include "platform/raster/text.h"

namespace raster {

inline constexpr int kMaxRunBytes = 256;

struct TextRun {
  Face* face;
  TextDecoder decode;
  std::uint64_t hash;
  int length;
  char bytes[kMaxRunBytes];
  int glyphCount;
  const Glyph* glyphs[kMaxRunBytes];
  int penX[kMaxRunBytes];  // each glyph's pen, from the text's x
  int advance;             // the pen's travel over the whole text
  int ascender;
  int cellHeight;  // ascender and descender
  Rect ink;        // where the glyphs put coverage, from the cell's top-left corner
  std::uint64_t lastUse;
  std::uint64_t pinnedBy;  // the pending frame that will still draw it (frame_record.h)
};

// The run for the bytes in the face, from the cache or shaped now. Null when the text is longer
// than a run holds, or when every run is pinned by the pending frame.
const TextRun* ShapeText(Face* face, const char* text, std::size_t length, TextDecoder decode);
// Keeps the run from being replaced while the pending frame of that generation holds it.
void PinRun(const TextRun& run, std::uint64_t generation);

}  // namespace raster
