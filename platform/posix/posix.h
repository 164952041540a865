// The POSIX side shared by the non-Windows backends: files and their locks, LoadImageA's file
// reading, GetLocalTime, TextOutA with its code page and font lookup. Besides the operations of
// platform.h, the backends and tests reach these.
#pragma once

#include <string>

namespace core {

// The face file that a CreateFontA face name resolves to (fontconfig, with the Japanese
// fallback when the match lacks any character the game draws).
std::string ResolveFontFile(const char* faceName);
// Code page 932 bytes to UTF-8 (invalid bytes become U+FFFD).
std::string Cp932ToUtf8(const char* text, int length);

}  // namespace core
