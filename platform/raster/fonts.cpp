// The FreeType face and glyph caches.
#include "platform/raster/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <memory>
#include <unordered_map>

#include "platform/raster/raster.h"
#include "platform/raster/text_codec.h"

namespace raster {

struct Face {
  std::string file;
  int height;  // as CreateFontA was given it
  FT_Face ft;
  long em64;
  int ascender;
  int descender;
  std::unordered_map<char32_t, Glyph> glyphs;
};

namespace {

constexpr long kDefaultEm = 16;
// Larger asks are drawn at this em: a glyph's coverage stays about a megabyte.
constexpr long kLargestEm = 1024;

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

// The cell GDI measures a height against: the OS/2 table's Windows ascent and descent, in font
// units, or the horizontal header's where a face has no OS/2 table.
void CellUnits(FT_Face ft, long* ascent, long* descent) {
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    *ascent = os2->usWinAscent;
    *descent = os2->usWinDescent;
  } else {
    *ascent = ft->ascender;
    *descent = -ft->descender;
  }
}

long Clamp(long long em64) {
  if (em64 < 64) return 64;
  return em64 > kLargestEm * 64 ? kLargestEm * 64 : static_cast<long>(em64);
}

// Sizes a scalable face as GDI would; the ascent and descent round as GDI's text metrics do.
bool SizeScalable(Face* face) {
  FT_Face ft = face->ft;
  long ascent = 0, descent = 0;
  CellUnits(ft, &ascent, &descent);
  const long long upem = ft->units_per_EM;
  const long long height = face->height;
  long long em64 = kDefaultEm * 64;
  if (height < 0) em64 = -height * 64;
  if (height > 0)
    em64 = ascent + descent > 0
               ? (height * 64 * upem * 2 + ascent + descent) / (2 * (ascent + descent))
               : height * 64;
  face->em64 = Clamp(em64);
  if (FT_Set_Char_Size(ft, 0, face->em64, 72, 72) != 0) return false;
  const long long unit = upem * 64;
  face->ascender = static_cast<int>((ascent * face->em64 + unit / 2) / unit);
  face->descender = static_cast<int>((descent * face->em64 + unit / 2) / unit);
  return true;
}

// A bitmap-only face has its own fixed sizes; the nearest to the height is taken.
bool SizeBitmaps(Face* face) {
  const long long height = face->height;
  long long pixels = height == 0 ? kDefaultEm : (height < 0 ? -height : height);
  face->em64 = Clamp(pixels * 64);
  if (FT_Set_Pixel_Sizes(face->ft, 0, static_cast<FT_UInt>(face->em64 / 64)) != 0) return false;
  face->ascender = static_cast<int>((face->ft->size->metrics.ascender + 63) >> 6);
  face->descender = static_cast<int>((-face->ft->size->metrics.descender + 63) >> 6);
  return true;
}

}  // namespace

Face* FindFace(const std::string& fontFile, int height) {
  FontState& state = Fonts();
  for (const auto& face : state.faces) {
    if (face->height == height && face->file == fontFile) return face->ft ? face.get() : nullptr;
  }
  auto face = std::make_unique<Face>();
  face->file = fontFile;
  face->height = height;
  face->ft = nullptr;
  FT_Library library = Library();
  // A failed load is remembered too, so a missing file is not retried on every draw.
  if (library != nullptr && !fontFile.empty() &&
      FT_New_Face(library, fontFile.c_str(), 0, &face->ft) == 0) {
    bool sized = FT_IS_SCALABLE(face->ft) ? SizeScalable(face.get()) : SizeBitmaps(face.get());
    if (!sized) {
      FT_Done_Face(face->ft);
      face->ft = nullptr;
    }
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

FontCell CellOf(const std::string& fontFile, int fontHeight) {
  Face* face = FindFace(fontFile, fontHeight);
  if (face == nullptr) return FontCell{0, 0, 0};
  return FontCell{face->em64, face->ascender, face->descender};
}

bool FaceCovers(const std::string& fontFile, const std::string& utf8) {
  Face* face = FindFace(fontFile, -kDefaultEm);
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

}  // namespace raster
