// UTF-8 to code points and back. Private to the platform (CP932 is the system side's).
#pragma once

#include <cstddef>
#include <string>

namespace raster {

// Decodes up to capacity code points from UTF-8, advancing text and length past what was
// taken; malformed sequences become U+FFFD.
std::size_t DecodeUtf8(const char*& text, std::size_t& length, char32_t* out, std::size_t capacity);
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace raster
