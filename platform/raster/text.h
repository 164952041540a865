// Text drawing into a device context, for TextOutA on the system side, which knows the code page
// and where the faces are. Private to the platform.
#pragma once

#include <cstddef>

#include "platform/platform.h"
#include "platform/raster/fonts.h"

namespace core {

// Takes up to capacity code points from the bytes, advancing text and length past what it took.
using TextDecoder = std::size_t (*)(const char*& text, std::size_t& length, char32_t* out,
                                    std::size_t capacity);

// Draws text into the DC's bitmap in the face, the DC's text colour and background mode, the
// top-left of the text cell at (x, y). The DC is live and holds a bitmap of its own. Called by
// TextOutA (platform/posix).
void DrawDcText(plat::HDC dc, int x, int y, const char* text, std::size_t length, Face* face,
                TextDecoder decode);

}  // namespace core
