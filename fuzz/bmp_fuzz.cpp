// Any bytes at all through the BMP reader: it must refuse or decode, never read astray.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/raster/bmp_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  raster::DecodedImage image;
  if (raster::DecodeBmp(data, size, &image) &&
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    std::abort();
  }
  return 0;
}
