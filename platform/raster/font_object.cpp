// CreateFontA: a font object keeps what text drawing needs (height, weight, face name).
#include <cstddef>

#include "platform/raster/objects.h"

namespace plat {

HFONT CreateFontA(int height, int, int, int, int weight, DWORD, DWORD, DWORD, DWORD charSet, DWORD,
                  DWORD, DWORD, DWORD, LPCSTR faceName) {
  auto* font = new GdiObject{};
  font->kind = raster::ObjectKind::Font;
  font->fontHeight = height;
  font->fontWeight = weight;
  font->fontJapanese = charSet == SHIFTJIS_CHARSET;
  // LOGFONT holds 32 bytes with the terminator.
  if (faceName != nullptr) {
    std::size_t length = 0;
    while (length < 31 && faceName[length] != '\0') ++length;
    font->faceName.assign(faceName, length);
  }
  raster::RegisterObject(font);
  return font;
}

}  // namespace plat
