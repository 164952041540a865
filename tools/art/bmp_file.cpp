// Writing and reading uncompressed 24-bit BMP files.
#include "tools/art/bmp_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

void Put16(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::uint32_t Get32(const std::vector<unsigned char>& in, size_t at) {
  return in[at] | (in[at + 1] << 8) | (in[at + 2] << 16) | (std::uint32_t{in[at + 3]} << 24);
}

std::uint32_t Get16(const std::vector<unsigned char>& in, size_t at) {
  return in[at] | (in[at + 1] << 8);
}

constexpr std::uint32_t kHeaderBytes = 14 + 40;

size_t RowBytes(int width) { return (static_cast<size_t>(width) * 3 + 3) / 4 * 4; }

}  // namespace

std::vector<unsigned char> EncodeBmp(const Image& image) {
  size_t rowBytes = RowBytes(image.width);
  std::uint32_t dataBytes = static_cast<std::uint32_t>(rowBytes * image.height);
  std::vector<unsigned char> out;
  out.reserve(kHeaderBytes + dataBytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, kHeaderBytes + dataBytes);
  Put32(out, 0);
  Put32(out, kHeaderBytes);
  Put32(out, 40);
  Put32(out, image.width);
  Put32(out, image.height);  // positive: bottom-up rows
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);  // BI_RGB
  Put32(out, dataBytes);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  for (int y = image.height - 1; y >= 0; --y) {
    size_t start = out.size();
    for (int x = 0; x < image.width; ++x) {
      Rgb p = PixelAt(image, x, y);
      out.push_back(p.b);
      out.push_back(p.g);
      out.push_back(p.r);
    }
    out.resize(start + rowBytes, 0);
  }
  return out;
}

bool DecodeBmp(const std::vector<unsigned char>& bytes, Image& out) {
  if (bytes.size() < kHeaderBytes || bytes[0] != 'B' || bytes[1] != 'M') return false;
  std::uint32_t offset = Get32(bytes, 10);
  std::int32_t width = static_cast<std::int32_t>(Get32(bytes, 18));
  std::int32_t height = static_cast<std::int32_t>(Get32(bytes, 22));
  if (Get32(bytes, 14) < 40 || Get16(bytes, 28) != 24 || Get32(bytes, 30) != 0) return false;
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
  size_t rowBytes = RowBytes(width);
  if (offset > bytes.size() || bytes.size() - offset < rowBytes * height) return false;
  out = MakeImage(width, height, Rgb{0, 0, 0});
  for (int y = 0; y < height; ++y) {
    size_t row = offset + rowBytes * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      size_t at = row + static_cast<size_t>(x) * 3;
      SetPixel(out, x, y, Rgb{bytes[at + 2], bytes[at + 1], bytes[at]});
    }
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
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}
