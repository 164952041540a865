// fontconfig lookups with the Japanese fallback, and the FreeType face and glyph caches.
#include "platform/core/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <memory>
#include <unordered_map>

#include "platform/core/core.h"
#include "platform/core/text_codec.h"

namespace core {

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

// Characters the game's texts are made of; a face lacking any of them cannot show the game.
constexpr char32_t kJapaneseProbe[] = {
    0x3042, 0x3093,                          // hiragana
    0x30A2, 0x30FC,                          // katakana, the long vowel mark
    0x6F22, 0x79D2, 0x7D42,                  // kanji
    0x3000,                                  // ideographic space
    0xFF1A, 0xFF08, 0xFF09, 0xFF21, 0xFF1F,  // full-width forms
};
// Tried in order when the asked face is not installed or cannot show Japanese. The first was
// chosen by measuring the game's layout in Debian's Japanese gothics: its cell is its em, as in
// the face the layout was drawn for, and its widths keep the rules' columns aligned and the
// ranking's dates inside the window. Its Latin name is shared by a face of other widths, so it
// goes by its Japanese one. The second is the most common Japanese face on Linux desktops.
constexpr const char* kJapaneseFallbacks[] = {"梅Pゴシック", "IPAPGothic"};
constexpr long kDefaultEm = 16;
// Larger asks are drawn at this em: a glyph's coverage stays about a megabyte.
constexpr long kLargestEm = 1024;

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

bool HasFamily(FcPattern* match, const std::string& wanted) {
  FcChar8* family = nullptr;
  const auto* name = reinterpret_cast<const FcChar8*>(wanted.c_str());
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(family, name) == 0) return true;
  }
  return false;
}

struct Found {
  std::string file;
  bool named;   // the face carries the family name asked for, rather than standing in for it
  bool covers;  // it has every character of the probe
};

Found Match(FcPattern* pattern, const std::string& family) {
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  Found found{std::string(), false, false};
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    found.file = reinterpret_cast<const char*>(path);
    found.named = !family.empty() && HasFamily(match, family);
    found.covers = CoversProbe(match);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}

Found MatchFamily(const std::string& familyUtf8) {
  FcPattern* pattern = FcPatternCreate();
  if (!familyUtf8.empty()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
  }
  return Match(pattern, familyUtf8);
}

// Any face fontconfig knows for Japanese, when even the named fallbacks are missing.
Found MatchJapanese() {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  return Match(pattern, std::string());
}

// The asked face when it is installed and shows Japanese; otherwise a fallback, so that a
// machine without the face draws the same on every desktop, whatever fontconfig would put in
// its place.
std::string Resolve(const std::string& faceNameCp932) {
  if (!FcInit()) return std::string();
  std::string utf8 = Cp932ToUtf8(faceNameCp932.data(), static_cast<int>(faceNameCp932.size()));
  const Found asked = MatchFamily(utf8);
  if (asked.named && asked.covers) return asked.file;
  for (const char* fallback : kJapaneseFallbacks) {
    const Found found = MatchFamily(fallback);
    if (found.named && found.covers) return found.file;
  }
  const Found japanese = MatchJapanese();
  return japanese.covers ? japanese.file : asked.file;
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

Face* FaceForFontName(const std::string& faceNameCp932, int height) {
  return FindFace(ResolveCached(faceNameCp932), height);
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

}  // namespace core
