// CreateFontA: a font object keeps what text drawing needs (height, weight, face name).
#include <string.h>

#include "platform/core/core.h"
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
  // Resolved now, not at the first text, so that a missing Japanese face is told at start.
  core::ResolveFontFile(font->faceName.c_str());
  return font;
}

}  // namespace plat
