// Writes small BMP files byte by byte, so each test states exactly what the file holds.
#pragma once

#include <cstdint>
#include <vector>

namespace fixture {

using Bytes = std::vector<std::uint8_t>;

struct BmpContents {
  int headerSize = 40;  // 12 (core), 40, 52, 56, 108 (V4) or 124 (V5)
  int width = 0;
  int height = 0;  // negative: top-down
  int bpp = 24;
  std::uint32_t compression = 0;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
  std::uint32_t colorsUsed = 0;
  std::uint32_t masks[3] = {0, 0, 0};  // red, green, blue; written for BI_BITFIELDS
  std::vector<Bytes> rows;             // file order, unpadded
  Bytes rle;                           // the whole pixel data of an RLE file
};

Bytes BuildBmp(const BmpContents& bmp);

// Row packers.
Bytes PackIndices(const std::vector<int>& indices, int bpp);
Bytes Pack16(const std::vector<std::uint16_t>& words);
Bytes Pack24(const std::vector<std::uint32_t>& rgb);
Bytes Pack32(const std::vector<std::uint32_t>& raw);

// Offsets of fields in the files BuildBmp writes.
inline constexpr std::size_t kDataOffsetField = 10;
inline constexpr std::size_t kWidthField = 18;
inline constexpr std::size_t kHeightField = 22;
inline constexpr std::size_t kBppField = 28;
inline constexpr std::size_t kCompressionField = 30;
void Put32(Bytes& bytes, std::size_t at, std::uint32_t value);

}  // namespace fixture
