// Font faces: fontconfig finds the file for a face name, FreeType loads it once per file and
// pixel size, and each glyph is rendered once and kept. Private to the core.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace core {

struct Glyph {
  int left;  // from the pen to the coverage's left edge
  int top;   // from the baseline up to the coverage's top row
  int width;
  int height;
  int advance;                         // whole pixels
  std::vector<std::uint8_t> coverage;  // 0..255, width x height
};

struct Face;

// Null when the file cannot be loaded.
Face* FindFace(const std::string& fontFile, int pixelSize);
// The face a CreateFontA face name (CP932 bytes) draws with; resolved once per name.
Face* FaceForFontName(const std::string& faceNameCp932, int pixelSize);
// Pixels from the top of the text cell down to the baseline, and below it.
int Ascender(const Face* face);
int Descender(const Face* face);
const Glyph& GlyphFor(Face* face, char32_t codepoint);

}  // namespace core
