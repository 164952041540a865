// The files a script asks for: the window's picture and the last frame's draw log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace script {

// A 24-bit bottom-up BMP of 0x00RRGGBB pixels given top row first; false if not written.
bool WriteBmp24(const std::string& path, int width, int height, const std::uint32_t* pixels);
// One line per entry, each ended by a newline; false if not written.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace script
