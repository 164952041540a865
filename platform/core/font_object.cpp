// CreateFontA: a font object keeps what text drawing needs (height, weight, face name).
#include <string.h>

#include "platform/core/objects.h"

namespace plat {

HFONT CreateFontA(int height, int, int, int, int weight, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                  DWORD, DWORD, LPCSTR faceName) {
  auto* font = new GdiObject{};
  font->kind = core::ObjectKind::Font;
  font->fontHeight = height;
  font->fontWeight = weight;
  // LOGFONT holds 32 bytes with the terminator.
  if (faceName != nullptr) font->faceName.assign(faceName, strnlen(faceName, 31));
  core::RegisterObject(font);
  return font;
}

}  // namespace plat
