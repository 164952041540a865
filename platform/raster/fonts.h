// Font faces: FreeType loads a face file once per height, and each glyph is rendered once
// and kept. Private to the platform (the system side finds the file for a face name).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace raster {

struct Glyph {
  int left;  // from the pen to the coverage's left edge
  int top;   // from the baseline up to the coverage's top row
  int width;
  int height;
  int advance;                         // whole pixels
  std::vector<std::uint8_t> coverage;  // 0..255, width x height
};

struct Face;

// A face sized by a CreateFontA height, as GDI sizes it: a positive height is the cell
// (ascent plus descent), a negative one the em; 0 takes the default em. Null when the file
// cannot be loaded.
Face* FindFace(const std::string& fontFile, int height);
// Pixels from the top of the text cell down to the baseline, and below it.
int Ascender(const Face* face);
int Descender(const Face* face);
const Glyph& GlyphFor(Face* face, char32_t codepoint);

}  // namespace raster
