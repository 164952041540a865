// The sheet table and the ranking template, written into a run directory.
#include "tools/art/run_files.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "tools/art/background.h"
#include "tools/art/bmp_file.h"
#include "tools/art/board_art.h"
#include "tools/art/lettering.h"
#include "tools/art/mascots.h"
#include "tools/art/panel_art.h"
#include "tools/art/picture.h"

// Draws afresh on each call and keeps nothing, so the tiles and the picture sheet each run
// DrawPicture. The switch names every value and has no default, which lets a compiler warn when a
// new sheet lacks a case; the icons are drawn after it so that all paths return.
Image DrawSheet(SpriteSheet sheet, Language language) {
  switch (sheet) {
    case SheetBackground:
      return DrawBackgroundSheet();
    case SheetFrame:
      return DrawFrameSheet();
    case SheetTiles:
      return DrawTilesSheet(DrawPicture());
    case SheetCursor:
      return DrawCursorSheet();
    case SheetGlyphs:
      return DrawGlyphsSheet(language);
    case SheetPicture:
      return DrawPicture();
    case SheetClear:
      return DrawClearSheet(language);
    case SheetWalker:
      return DrawWalkerSheet();
    case SheetWatcher:
      return DrawWatcherSheet();
    case SheetIcons:
    case kSheetCount:
      break;
  }
  return DrawIconsSheet();
}

std::string SheetFileName(SpriteSheet sheet, Language language) {
  const std::string own = kSheetFileNames[sheet];
  if (!SheetHasWords(sheet) || language == 0) return own;
  // The 4 is the length of ".bmp", so names in kSheetFileNames must end in a four-character
  // extension.
  return own.substr(0, own.size() - 4) + "-" + kLanguageCodes[language] + ".bmp";
}

namespace {

struct TemplateRecord {
  // Must hold at least 19 characters, as RankTemplateBytes copies exactly that many.
  const char* dateText;
  std::uint32_t seconds;
};

// Times a first game can beat, so a new player sees a result take its place.
constexpr TemplateRecord kTemplate[5] = {
    {"2025/04/01 09:00:00", 300}, {"2025/04/01 09:30:00", 420}, {"2025/04/01 10:00:00", 540},
    {"2025/04/01 10:30:00", 720}, {"2025/04/01 11:00:00", 900},
};

}  // namespace

std::vector<unsigned char> RankTemplateBytes() {
  std::vector<unsigned char> bytes(120, 0);
  for (int k = 0; k < 5; ++k) {
    unsigned char* record = bytes.data() + 24 * k;
    // Byte 19 stays zero from the fill above and ends the text. The seconds follow at bytes 20 to
    // 23, lowest first whatever the host's byte order: 300 becomes 2C 01 00 00.
    std::memcpy(record, kTemplate[k].dateText, 19);
    for (int b = 0; b < 4; ++b) record[20 + b] = (kTemplate[k].seconds >> (8 * b)) & 0xFF;
  }
  return bytes;
}

// Fonts come first, so a missing one fails before anything is created. Later failures stop at once
// and leave the files already written in place.
bool WriteRunFiles(const std::string& dir, std::string& error) {
  if (!LoadFonts(error)) return false;
  std::filesystem::path root(dir);
  std::error_code ec;
  std::filesystem::create_directories(root / "bitmap", ec);
  // The error code is tested, not the return value, which is also false when the directory already
  // exists.
  if (ec) {
    error = "cannot create " + (root / "bitmap").string() + ": " + ec.message();
    return false;
  }
  for (int i = 0; i < kSheetCount; ++i) {
    const auto sheet = static_cast<SpriteSheet>(i);
    // Sheets without words are drawn once, as language 0, which gives them their plain name.
    for (int l = 0; l < (SheetHasWords(sheet) ? LanguageCount : 1); ++l) {
      const auto language = static_cast<Language>(l);
      std::string path = (root / "bitmap" / SheetFileName(sheet, language)).string();
      if (!WriteFileBytes(path, EncodeBmp(DrawSheet(sheet, language)))) {
        error = "cannot write " + path;
        return false;
      }
    }
  }
  std::string rank = (root / "rankS.dat").string();
  if (!WriteFileBytes(rank, RankTemplateBytes())) {
    error = "cannot write " + rank;
    return false;
  }
  return true;
}
