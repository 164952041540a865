// fontconfig lookups with the Japanese fallback: the face file a CreateFontA face name draws with.
#include <fontconfig/fontconfig.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/posix/posix.h"
#include "platform/posix/text_system.h"
#include "platform/raster/fonts.h"

namespace core {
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

// Face name (CP932) -> file, resolved once per name.
std::vector<std::pair<std::string, std::string>>& Resolved() {
  static std::vector<std::pair<std::string, std::string>> resolved;
  return resolved;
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

std::string Resolve(const std::string& faceNameCp932) {
  if (!FcInit()) return std::string();
  std::string utf8 = Cp932ToUtf8(faceNameCp932.data(), static_cast<int>(faceNameCp932.size()));
  bool covers = false;
  std::string file = MatchFamily(utf8, &covers);
  if (covers) return file;
  std::string fallback = MatchFamily(kJapaneseFallback, &covers);
  if (covers) return fallback;
  std::string japanese = MatchJapanese(&covers);
  return covers ? japanese : file;
}

const std::string& ResolveCached(const std::string& faceNameCp932) {
  auto& resolved = Resolved();
  for (const auto& entry : resolved) {
    if (entry.first == faceNameCp932) return entry.second;
  }
  resolved.emplace_back(faceNameCp932, Resolve(faceNameCp932));
  return resolved.back().second;
}

}  // namespace

Face* FaceForFontName(const std::string& faceNameCp932, int pixelSize) {
  return FindFace(ResolveCached(faceNameCp932), pixelSize);
}

std::string ResolveFontFile(const char* faceName) {
  return ResolveCached(faceName != nullptr ? std::string(faceName) : std::string());
}

}  // namespace core
