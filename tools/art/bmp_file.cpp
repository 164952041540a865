// The artwork's images through the platform's BMP writer and reader, and whole files.
#include "tools/art/bmp_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/raster/bmp_decode.h"
#include "platform/raster/bmp_encode.h"

// Turns artwork images into BMP bytes and back, and moves whole files between disk and memory.
// Encoding packs each pixel into a 32-bit word for the raster writer, and decoding unpacks words
// of the same layout, so the two directions must agree on the bit positions.
std::vector<unsigned char> EncodeBmp(const Image& image) {
  std::vector<std::uint32_t> pixels;
  pixels.reserve(image.pixels.size());
  for (Rgb p : image.pixels) {
    // Red takes bits 16 to 23, so Rgb{178, 112, 58} becomes 0xB2703A.
    pixels.push_back(std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | p.b);
  }
  return raster::EncodeBmp24(image.width, image.height, pixels.data());
}

bool DecodeBmp(const std::vector<unsigned char>& bytes, Image& out) {
  raster::DecodedImage decoded;
  // A failed decode returns before out is touched.
  if (!raster::DecodeBmp(bytes.data(), bytes.size(), &decoded)) return false;
  out = MakeImage(decoded.width, decoded.height, Rgb{0, 0, 0});
  for (std::size_t i = 0; i < decoded.pixels.size(); ++i) {
    const std::uint32_t p = decoded.pixels[i];
    out.pixels[i] = Rgb{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                        static_cast<std::uint8_t>(p)};
  }
  return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  // Stream-buffer iterators skip no whitespace, so binary data arrives whole; an empty file gives
  // an empty vector and true.
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}
