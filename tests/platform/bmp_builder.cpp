// Little-endian field writers and the file in its order: file header, info header, masks, palette,
// pixels.
#include "tests/platform/bmp_builder.h"

namespace fixture {
namespace {

// Lays out a BMP in memory from a BmpContents. The packers turn pixel values into unpadded rows,
// and BuildBmp adds headers, palette and row padding, then computes the offsets from the sizes
// that came out. Nothing is validated, so a test can describe a malformed file, or spoil a
// finished one with Put32.
void Add16(Bytes& b, std::uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Add32(Bytes& b, std::uint32_t v) {
  Add16(b, v & 0xFFFF);
  Add16(b, v >> 16);
}

}  // namespace

// Overwrites four bytes that must already exist; the vector is not grown.
void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = (value >> (8 * i)) & 0xFF;
}

Bytes BuildBmp(const BmpContents& bmp) {
  Bytes header;
  Add32(header, bmp.headerSize);
  // The 12-byte header holds 16-bit sides and ends after the depth, so compression, colour count
  // and masks are not written for it.
  if (bmp.headerSize == 12) {
    Add16(header, bmp.width);
    Add16(header, bmp.height);
    Add16(header, 1);
    Add16(header, bmp.bpp);
  } else {
    // A negative height keeps its two's complement bits: -2 is stored as FE FF FF FF.
    Add32(header, static_cast<std::uint32_t>(bmp.width));
    Add32(header, static_cast<std::uint32_t>(bmp.height));
    Add16(header, 1);
    Add16(header, bmp.bpp);
    Add32(header, bmp.compression);
    Add32(header, 0);  // image size
    Add32(header, 2835);
    Add32(header, 2835);
    Add32(header, bmp.colorsUsed);
    Add32(header, 0);
    bool bitfields = bmp.compression == 3;
    // After a 40-byte header the masks are extra bytes, making header 52 long; in larger headers
    // they are part of the stated size.
    if (bmp.headerSize > 40 || bitfields) {
      for (std::uint32_t mask : bmp.masks) Add32(header, bitfields ? mask : 0);
    }
    while (header.size() < static_cast<std::size_t>(bmp.headerSize)) header.push_back(0);
  }

  Bytes palette;
  for (std::uint32_t rgb : bmp.palette) {
    palette.push_back(rgb & 0xFF);
    palette.push_back((rgb >> 8) & 0xFF);
    palette.push_back((rgb >> 16) & 0xFF);
    // Core palettes have three bytes an entry, the others four.
    if (bmp.headerSize != 12) palette.push_back(0);
  }

  Bytes pixels = bmp.rle;
  for (const Bytes& row : bmp.rows) {
    pixels.insert(pixels.end(), row.begin(), row.end());
    while (pixels.size() % 4 != 0) pixels.push_back(0);
  }

  Bytes file{'B', 'M'};
  // Uses header.size(), not headerSize, so masks behind a 40-byte header are counted: 14 + 52 = 66
  // without a palette.
  std::uint32_t offset = 14 + static_cast<std::uint32_t>(header.size() + palette.size());
  Add32(file, offset + static_cast<std::uint32_t>(pixels.size()));
  Add32(file, 0);
  Add32(file, offset);
  file.insert(file.end(), header.begin(), header.end());
  file.insert(file.end(), palette.begin(), palette.end());
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

Bytes PackIndices(const std::vector<int>& indices, int bpp) {
  // Rounds up to whole bytes: five 4-bit indices take (20 + 7) / 8 = 3.
  Bytes row((indices.size() * bpp + 7) / 8, 0);
  for (std::size_t i = 0; i < indices.size(); ++i) {
    std::size_t bit = i * bpp;
    // The leftmost pixel gets the highest bits: at 4 bits, index 0 shifts by 4 and index 1 by 0.
    row[bit / 8] |= static_cast<std::uint8_t>(indices[i] << (8 - bpp - bit % 8));
  }
  return row;
}

Bytes Pack16(const std::vector<std::uint16_t>& words) {
  Bytes row;
  for (std::uint16_t w : words) Add16(row, w);
  return row;
}

Bytes Pack24(const std::vector<std::uint32_t>& rgb) {
  Bytes row;
  for (std::uint32_t c : rgb) {
    row.push_back(c & 0xFF);
    row.push_back((c >> 8) & 0xFF);
    row.push_back((c >> 16) & 0xFF);
  }
  return row;
}

Bytes Pack32(const std::vector<std::uint32_t>& raw) {
  Bytes row;
  for (std::uint32_t v : raw) Add32(row, v);
  return row;
}

}  // namespace fixture
