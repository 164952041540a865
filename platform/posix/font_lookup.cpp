// fontconfig lookups with the Japanese fallback: the face file a CreateFontA face name draws with.
#include <fontconfig/fontconfig.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/posix/posix.h"
#include "platform/posix/text_system.h"
#include "platform/raster/fonts.h"

namespace posix {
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
// Where none of them is installed, the player is told what to install.
constexpr const char* kJapanesePackages = "fonts-horai-umefont";
// Letters the other languages' texts are made of.
constexpr char32_t kLatinProbe[] = {'A', 'Z', 'a', 'z', '0', '9', ':', '(', '?', '!'};
// Chosen by measuring the English texts in the packaged candidates (Ume P Gothic's Latin
// letters, IPA P Gothic, DejaVu Sans, DejaVu Sans Condensed) at the game's height: the
// narrowest, and the only one that keeps the clear screen's longest count of moves and par
// inside the window.
constexpr const char* kLatinFallbacks[] = {"DejaVu Sans Condensed", "DejaVu Sans"};
constexpr const char* kLatinPackages = "fonts-dejavu-extra";

// Face name (CP932, then "\1" for a Latin lookup) -> file, resolved once per name.
std::vector<std::pair<std::string, std::string>>& Resolved() {
  static std::vector<std::pair<std::string, std::string>> resolved;
  return resolved;
}

template <std::size_t N>
bool HasAll(FcCharSet* charset, const char32_t (&probe)[N]) {
  for (char32_t cp : probe) {
    if (!FcCharSetHasChar(charset, cp)) return false;
  }
  return true;
}

bool CoversProbe(FcPattern* match, bool japanese) {
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
  return japanese ? HasAll(charset, kJapaneseProbe) : HasAll(charset, kLatinProbe);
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

Found Match(FcPattern* pattern, const std::string& family, bool japanese) {
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  Found found{std::string(), false, false};
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    found.file = reinterpret_cast<const char*>(path);
    found.named = !family.empty() && HasFamily(match, family);
    found.covers = CoversProbe(match, japanese);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}

Found MatchFamily(const std::string& familyUtf8, bool japanese = true) {
  FcPattern* pattern = FcPatternCreate();
  if (!familyUtf8.empty()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
  }
  return Match(pattern, familyUtf8, japanese);
}

// Any face fontconfig knows for Japanese, when even the named fallbacks are missing.
Found MatchJapanese() {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  return Match(pattern, std::string(), true);
}

bool noJapaneseFace = false;

// Once per run: without such a face every Japanese text shows as boxes or not at all.
void ReportNoJapaneseFace() {
  if (noJapaneseFace) return;
  noJapaneseFace = true;
  Diagnose("no Japanese font found: install the package %s", kJapanesePackages);
}

// The asked face when it is installed and shows Japanese; otherwise a fallback, so that a
// machine without the face draws the same on every desktop, whatever fontconfig would put in
// its place.
// A face for other languages: the asked one when it shows Latin, else the measured fallback.
std::string ResolveLatin(const Found& asked) {
  if (asked.named && asked.covers) return asked.file;
  for (const char* fallback : kLatinFallbacks) {
    const Found found = MatchFamily(fallback, false);
    if (found.named && found.covers) return found.file;
  }
  Diagnose("no Latin font found: install the package %s", kLatinPackages);
  return asked.file;
}

std::string Resolve(const std::string& faceNameCp932, bool japanese) {
  if (!FcInit()) {
    if (japanese) ReportNoJapaneseFace();
    return std::string();
  }
  std::string utf8 = Cp932ToUtf8(faceNameCp932.data(), static_cast<int>(faceNameCp932.size()));
  const Found asked = MatchFamily(utf8, japanese);
  if (!japanese) return ResolveLatin(asked);
  if (asked.named && asked.covers) return asked.file;
  for (const char* fallback : kJapaneseFallbacks) {
    const Found found = MatchFamily(fallback);
    if (found.named && found.covers) return found.file;
  }
  const Found anyJapanese = MatchJapanese();
  if (anyJapanese.covers) return anyJapanese.file;
  ReportNoJapaneseFace();
  return asked.file;
}

const std::string& ResolveCached(const std::string& faceNameCp932, bool japanese) {
  auto& resolved = Resolved();
  const std::string key = japanese ? faceNameCp932 : faceNameCp932 + '\1';
  for (const auto& entry : resolved) {
    if (entry.first == key) return entry.second;
  }
  resolved.emplace_back(key, Resolve(faceNameCp932, japanese));
  return resolved.back().second;
}

}  // namespace

raster::Face* FaceForFontName(const std::string& faceNameCp932, int height, bool japanese) {
  return raster::FindFace(ResolveCached(faceNameCp932, japanese), height);
}

bool JapaneseFaceMissing() { return noJapaneseFace; }

std::string ResolveFontFile(const char* faceName, bool japanese) {
  return ResolveCached(faceName != nullptr ? std::string(faceName) : std::string(), japanese);
}

}  // namespace posix
