// TextOutA: the game's CP932 text, in the face fontconfig finds for the DC's font.
#include <cstddef>
#include <string>

#include "platform/posix/posix.h"
#include "platform/posix/text_system.h"
#include "platform/raster/draw_log.h"
#include "platform/raster/objects.h"
#include "platform/raster/text.h"

namespace plat {

// Turns away a dead DC or bad text, then finds the font's face and hands the raster part the raw
// CP932 bytes with the decoder that reads them.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
  if (!raster::IsLiveDc(dc) || length < 0 || (text == nullptr && length > 0)) return FALSE;
  // Logged before the returns below, so text that draws nothing still appears.
  if (raster::DrawLogOn()) {
    std::string utf8 = posix::Cp932ToUtf8(text, length);
    raster::LogText(dc, x, y, utf8.data(), static_cast<int>(utf8.size()));
  }
  dc->drawn = true;
  // Comes before the face lookup, so these calls succeed even without a usable font.
  if (dc->bitmap == raster::DefaultBitmap() || length == 0) return TRUE;
  raster::Face* face =
      posix::FaceForFontName(dc->font->faceName, dc->font->fontHeight, dc->font->fontJapanese);
  if (face == nullptr) return FALSE;
  raster::DrawDcText(dc, x, y, text, static_cast<std::size_t>(length), face, posix::DecodeCp932);
  return TRUE;
}

}  // namespace plat
