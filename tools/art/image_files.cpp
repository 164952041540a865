// PNG (zlib-compressed, filter 0) and ICO encoders for the icon.
#include "tools/art/image_files.h"

#include <zlib.h>

#include <cstdint>

namespace {

// Serialises RGBA images into PNG and ICO bytes held wholly in memory. EncodePng puts a filter
// byte before each row, compresses the lot and wraps it in chunks. EncodeIco encodes the images
// first, as PNG from 256 pixels wide and as DIB below that, because the directory it writes next
// needs their sizes; the bodies then follow in directory order. PNG numbers are big-endian while
// ICO and DIB numbers are little-endian, hence the two integer writers.
void PutBig32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((v >> shift) & 0xFF);
}

void PutLittle(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back((v >> (8 * i)) & 0xFF);
}

// The length field counts the data alone, but the CRC covers type and data, so start is taken
// after the length is written. type must point to at least four characters.
void Chunk(std::vector<unsigned char>& png, const char* type,
           const std::vector<unsigned char>& data) {
  PutBig32(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  uLong crc = crc32(0L, png.data() + start, static_cast<uInt>(png.size() - start));
  PutBig32(png, static_cast<std::uint32_t>(crc));
}

// BITMAPINFOHEADER with the doubled height of icons, bottom-up BGRA rows, then the AND mask
// (set where the icon is clear) for renderers that ignore alpha.
std::vector<unsigned char> EncodeDib(const RgbaImage& image) {
  const int w = image.width, h = image.height;
  // One mask bit per pixel, each row padded to four bytes: w = 48 gives 79 / 32 = 2 words, so 8
  // bytes.
  const int maskStride = (w + 31) / 32 * 4;
  std::vector<unsigned char> dib;
  PutLittle(dib, 40, 4);
  PutLittle(dib, static_cast<std::uint32_t>(w), 4);
  PutLittle(dib, static_cast<std::uint32_t>(h * 2), 4);
  PutLittle(dib, 1, 2);
  PutLittle(dib, 32, 2);
  PutLittle(dib, 0, 4);
  PutLittle(dib, static_cast<std::uint32_t>(w * h * 4 + maskStride * h), 4);
  for (int i = 0; i < 4; ++i) PutLittle(dib, 0, 4);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      dib.insert(dib.end(), {p[2], p[1], p[0], p[3]});
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    std::vector<unsigned char> row(maskStride, 0);
    for (int x = 0; x < w; ++x) {
      // Alpha below 128 counts as clear. The leftmost pixel is the high bit: x = 10 sets 0x20 in
      // row[1].
      if (image.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] < 128) {
        row[x / 8] |= 0x80 >> (x % 8);
      }
    }
    dib.insert(dib.end(), row.begin(), row.end());
  }
  return dib;
}

}  // namespace

std::vector<unsigned char> EncodePng(const RgbaImage& image) {
  std::vector<unsigned char> raw;
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), image.rgba.begin() + y * stride, image.rgba.begin() + (y + 1) * stride);
  }
  // compressBound gives the worst case for the buffer; compress2 then overwrites packedSize with
  // the length it used, which the resize below relies on. A failure returns an empty vector, which
  // Write in icon_main.cpp reports as an error.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) !=
      Z_OK) {
    return {};
  }
  packed.resize(packedSize);

  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  PutBig32(header, static_cast<std::uint32_t>(image.width));
  PutBig32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filter 0, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", {});
  return png;
}

std::vector<unsigned char> EncodeIco(const std::vector<RgbaImage>& images) {
  std::vector<std::vector<unsigned char>> bodies;
  for (const RgbaImage& image : images) {
    bodies.push_back(image.width >= 256 ? EncodePng(image) : EncodeDib(image));
  }
  std::vector<unsigned char> ico;
  PutLittle(ico, 0, 2);
  PutLittle(ico, 1, 2);  // an icon, not a cursor
  PutLittle(ico, static_cast<std::uint32_t>(images.size()), 2);
  // The first body starts after the 6-byte header and one 16-byte entry per image: six images give
  // 6 + 96 = 102.
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    ico.push_back(images[i].width >= 256 ? 0 : images[i].width);  // 0 stands for 256
    ico.push_back(images[i].height >= 256 ? 0 : images[i].height);
    ico.push_back(0);  // no palette
    ico.push_back(0);
    PutLittle(ico, 1, 2);   // planes
    PutLittle(ico, 32, 2);  // bits per pixel
    PutLittle(ico, static_cast<std::uint32_t>(bodies[i].size()), 4);
    PutLittle(ico, offset, 4);
    offset += static_cast<std::uint32_t>(bodies[i].size());
  }
  for (const auto& body : bodies) ico.insert(ico.end(), body.begin(), body.end());
  return ico;
}
