// Text conversions between the game's CP932 bytes, code points and UTF-8. Private to the core.
#pragma once

#include <cstddef>
#include <string>

namespace core {

// Decodes up to capacity code points from CP932 bytes, advancing text and length past what was
// taken. Invalid bytes become U+FFFD. Allocates nothing.
std::size_t DecodeCp932(const char*& text, std::size_t& length, char32_t* out,
                        std::size_t capacity);
// Decodes up to capacity code points from UTF-8; malformed sequences become U+FFFD.
std::size_t DecodeUtf8(const char*& text, std::size_t& length, char32_t* out, std::size_t capacity);
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace core
