// What TextOutA needs from the system: CP932 decoding through iconv and the face a font name
// draws with through fontconfig. Private to the POSIX part.
#pragma once

#include <cstddef>
#include <string>

#include "platform/raster/fonts.h"

namespace posix {

// Decodes up to capacity code points from CP932 bytes, advancing text and length past what was
// taken. Invalid bytes become U+FFFD. Allocates nothing.
std::size_t DecodeCp932(const char*& text, std::size_t& length, char32_t* out,
                        std::size_t capacity);
// The face a CreateFontA face name (CP932 bytes) draws with, for Japanese or not; resolved once
// per name.
raster::Face* FaceForFontName(const std::string& faceNameCp932, int height, bool japanese);

}  // namespace posix
