// The FreeType face and glyph caches.
#include "platform/raster/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <unordered_map>

#include "platform/raster/raster.h"
#include "platform/raster/text_codec.h"

namespace core {

struct Face {
  std::string file;
  int pixelSize;
  FT_Face ft;
  int ascender;
  int descender;
  std::unordered_map<char32_t, Glyph> glyphs;
};

namespace {

struct FontState {
  FT_Library library = nullptr;
  bool libraryFailed = false;
  std::vector<std::unique_ptr<Face>> faces;
};

FontState& Fonts() {
  static FontState state;
  return state;
}

FT_Library Library() {
  FontState& state = Fonts();
  if (state.library == nullptr && !state.libraryFailed) {
    state.libraryFailed = FT_Init_FreeType(&state.library) != 0;
  }
  return state.library;
}

void Render(Face* face, char32_t codepoint, Glyph* glyph) {
  *glyph = Glyph{0, 0, 0, 0, 0, {}};
  FT_UInt index = FT_Get_Char_Index(face->ft, codepoint);
  // Outlines give anti-aliased coverage; a face with bitmaps only still draws them.
  if (FT_Load_Glyph(face->ft, index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0 &&
      FT_Load_Glyph(face->ft, index, FT_LOAD_RENDER) != 0) {
    return;
  }
  FT_GlyphSlot slot = face->ft->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph->left = slot->bitmap_left;
  glyph->top = slot->bitmap_top;
  glyph->advance = static_cast<int>((slot->advance.x + 32) >> 6);
  bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
  glyph->width = static_cast<int>(bitmap.width);
  glyph->height = static_cast<int>(bitmap.rows);
  glyph->coverage.resize(static_cast<std::size_t>(glyph->width) * glyph->height);
  for (int r = 0; r < glyph->height; ++r) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch;
    for (int c = 0; c < glyph->width; ++c) {
      std::uint8_t value = mono ? ((row[c / 8] >> (7 - c % 8)) & 1) * 255 : row[c];
      glyph->coverage[static_cast<std::size_t>(r) * glyph->width + c] = value;
    }
  }
}

}  // namespace

Face* FindFace(const std::string& fontFile, int pixelSize) {
  FontState& state = Fonts();
  for (const auto& face : state.faces) {
    if (face->pixelSize == pixelSize && face->file == fontFile)
      return face->ft ? face.get() : nullptr;
  }
  auto face = std::make_unique<Face>();
  face->file = fontFile;
  face->pixelSize = pixelSize;
  face->ft = nullptr;
  FT_Library library = Library();
  // A failed load is remembered too, so a missing file is not retried on every draw.
  if (library != nullptr && !fontFile.empty() &&
      FT_New_Face(library, fontFile.c_str(), 0, &face->ft) == 0) {
    if (FT_Set_Pixel_Sizes(face->ft, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
      FT_Done_Face(face->ft);
      face->ft = nullptr;
    }
  }
  if (face->ft != nullptr) {
    face->ascender = static_cast<int>((face->ft->size->metrics.ascender + 63) >> 6);
    face->descender = static_cast<int>((-face->ft->size->metrics.descender + 63) >> 6);
  }
  state.faces.push_back(std::move(face));
  return state.faces.back()->ft ? state.faces.back().get() : nullptr;
}

int Ascender(const Face* face) { return face->ascender; }
int Descender(const Face* face) { return face->descender; }

const Glyph& GlyphFor(Face* face, char32_t codepoint) {
  auto found = face->glyphs.find(codepoint);
  if (found != face->glyphs.end()) return found->second;
  Glyph& glyph = face->glyphs[codepoint];
  Render(face, codepoint, &glyph);
  return glyph;
}

bool FaceCovers(const std::string& fontFile, const std::string& utf8) {
  Face* face = FindFace(fontFile, 16);
  if (face == nullptr) return false;
  const char* text = utf8.data();
  std::size_t left = utf8.size();
  char32_t chunk[128];
  while (left > 0) {
    std::size_t got = DecodeUtf8(text, left, chunk, 128);
    for (std::size_t i = 0; i < got; ++i) {
      if (chunk[i] == 0xFFFD || FT_Get_Char_Index(face->ft, chunk[i]) == 0) return false;
    }
  }
  return true;
}

}  // namespace core
