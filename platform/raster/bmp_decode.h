// Decodes a Windows BMP file held in memory into 0x00RRGGBB pixels, top row first.
// The one BMP reader of the project, for the game and for the tools and tests alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace raster {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// False for anything truncated or malformed; never reads outside [data, data + size).
bool DecodeBmp(const std::uint8_t* data, std::size_t size, DecodedImage* out);

// The size a file's headers declare, from its first kBmpHeadBytes (or all, if shorter), so
// the cost of a picture is known before anything is allocated. False where DecodeBmp would
// refuse the headers.
inline constexpr std::size_t kBmpHeadBytes = 2048;
bool DecodeBmpSize(const std::uint8_t* data, std::size_t size, int* width, int* height);

}  // namespace raster
