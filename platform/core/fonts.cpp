// fontconfig lookups with the Japanese fallback, and the FreeType face and glyph caches.
#include "platform/core/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <unordered_map>

#include "platform/core/core.h"
#include "platform/core/text_codec.h"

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

// Characters the game's texts are made of; a face lacking any of them cannot show the game.
constexpr char32_t kJapaneseProbe[] = {
    0x3042, 0x3093,                          // hiragana
    0x30A2, 0x30FC,                          // katakana, the long vowel mark
    0x6F22, 0x79D2, 0x7D42,                  // kanji
    0x3000,                                  // ideographic space
    0xFF1A, 0xFF08, 0xFF09, 0xFF21, 0xFF1F,  // full-width forms
};
constexpr const char* kJapaneseFallback = "IPAPGothic";
constexpr const char* kJapanesePackage = "fonts-ipafont-gothic";

struct FontState {
  FT_Library library = nullptr;
  bool libraryFailed = false;
  std::vector<std::unique_ptr<Face>> faces;
  std::vector<std::pair<std::string, std::string>> resolved;  // face name (CP932) -> file
};

FontState& Fonts() {
  static FontState state;
  return state;
}

bool CoversProbe(FcPattern* match) {
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
  for (char32_t cp : kJapaneseProbe) {
    if (!FcCharSetHasChar(charset, cp)) return false;
  }
  return true;
}

// The best match for a pattern, and whether it covers the probe.
std::string Match(FcPattern* pattern, bool* covers) {
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    file = reinterpret_cast<const char*>(path);
    *covers = CoversProbe(match);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

std::string MatchFamily(const std::string& familyUtf8, bool* covers) {
  FcPattern* pattern = FcPatternCreate();
  if (!familyUtf8.empty()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
  }
  return Match(pattern, covers);
}

// Any face fontconfig knows for Japanese, when even the named fallback is missing.
std::string MatchJapanese(bool* covers) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  return Match(pattern, covers);
}

// Once per run: without such a face every Japanese text shows as boxes or not at all.
void ReportNoJapaneseFace() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  core::Diagnose("no Japanese font found (%s, or any face for Japanese): install the package %s",
                 kJapaneseFallback, kJapanesePackage);
}

std::string Resolve(const std::string& faceNameCp932) {
  if (!FcInit()) {
    ReportNoJapaneseFace();
    return std::string();
  }
  std::string utf8 = Cp932ToUtf8(faceNameCp932.data(), static_cast<int>(faceNameCp932.size()));
  bool covers = false;
  std::string file = MatchFamily(utf8, &covers);
  if (covers) return file;
  std::string fallback = MatchFamily(kJapaneseFallback, &covers);
  if (covers) return fallback;
  std::string japanese = MatchJapanese(&covers);
  if (covers) return japanese;
  ReportNoJapaneseFace();
  return file;
}

const std::string& ResolveCached(const std::string& faceNameCp932) {
  auto& resolved = Fonts().resolved;
  for (const auto& entry : resolved) {
    if (entry.first == faceNameCp932) return entry.second;
  }
  resolved.emplace_back(faceNameCp932, Resolve(faceNameCp932));
  return resolved.back().second;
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

Face* FaceForFontName(const std::string& faceNameCp932, int pixelSize) {
  return FindFace(ResolveCached(faceNameCp932), pixelSize);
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

std::string ResolveFontFile(const char* faceName) {
  return ResolveCached(faceName != nullptr ? std::string(faceName) : std::string());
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
