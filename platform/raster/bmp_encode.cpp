// The BMP writer: file header, 40-byte info header, then bottom-up rows padded to four bytes.
#include "platform/raster/bmp_encode.h"

#include <cstddef>

namespace raster {
namespace {

constexpr std::uint32_t kHeaderBytes = 14 + 40;
constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dpi

// Takes the low bytes of value, least significant first, whatever the host's byte order; anything
// above them is dropped. With bytes = 3, 0x00112233 comes out as 33 22 11.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp24(int width, int height, const std::uint32_t* pixels) {
  std::vector<std::uint8_t> out;
  if (width <= 0 || height <= 0 || pixels == nullptr) return out;
  // Rounds the row up to a multiple of four: width 5 gives 15 + 3 = 18, masked to 16. In 64 bits
  // neither this nor the product below can wrap, even for the largest int sides.
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * 3 + 3) & ~std::uint64_t{3};
  const std::uint64_t imageBytes = rowBytes * static_cast<std::uint64_t>(height);
  // The file size field counts the headers too, so they come off the limit; past this check the
  // 32-bit casts lose nothing.
  if (imageBytes > 0xFFFFFFFFu - kHeaderBytes) return out;
  out.reserve(kHeaderBytes + imageBytes);
  out.push_back('B');
  out.push_back('M');
  PutLe(out, kHeaderBytes + static_cast<std::uint32_t>(imageBytes), 4);
  PutLe(out, 0, 4);
  PutLe(out, kHeaderBytes, 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<std::uint32_t>(width), 4);
  PutLe(out, static_cast<std::uint32_t>(height), 4);  // positive: bottom row first
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);  // BI_RGB
  PutLe(out, static_cast<std::uint32_t>(imageBytes), 4);
  PutLe(out, kPixelsPerMetre, 4);
  PutLe(out, kPixelsPerMetre, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int y = height - 1; y >= 0; --y) {
    const std::uint32_t* row =
        pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) PutLe(out, row[x], 3);  // blue, green, red
    // Runs zero to three times, keeping each row at the rowBytes the headers were computed from.
    for (std::uint64_t pad = static_cast<std::uint64_t>(width) * 3; pad < rowBytes; ++pad) {
      out.push_back(0);
    }
  }
  return out;
}

}  // namespace raster
