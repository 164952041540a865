// Encodes 0x00RRGGBB pixels as a Windows BMP file in memory: the one writer of the project, for
// the script backend's shots, the artwork generator's sheets and the tests' fixtures.
#pragma once

#include <cstdint>
#include <vector>

namespace raster {

// A 24-bit bottom-up BMP (40-byte header, BI_RGB, 72 dpi) of width x height pixels given top
// row first; the top byte of each pixel is ignored. Empty for a side of 0 or less, or for a
// picture too large for the file's 32-bit sizes.
std::vector<std::uint8_t> EncodeBmp24(int width, int height, const std::uint32_t* pixels);

}  // namespace raster
