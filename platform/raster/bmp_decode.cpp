// The BMP reader: core and info headers (40, V2, V3, V4, V5), 1/4/8/16/24/32 bits, BI_RGB,
// BI_RLE4, BI_RLE8 and BI_BITFIELDS. Every read is checked against the buffer first.
#include "platform/raster/bmp_decode.h"

#include <bit>

#include "platform/raster/surface_limits.h"

namespace raster {
namespace {

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3;
constexpr std::size_t kFileHeaderSize = 14;

// A view of the caller's bytes, which it does not own. U16 and U32 check nothing themselves, so a
// Has covering their range must come first.
struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  // Subtracting from size instead of adding offset and count avoids wraparound. With size 100,
  // Has(98, 4) compares 4 with 2 and fails.
  bool Has(std::uint64_t offset, std::uint64_t count) const {
    return offset <= size && count <= size - offset;
  }
  std::uint32_t U16(std::size_t at) const { return data[at] | (data[at + 1] << 8); }
  // Little-endian. The top byte is made unsigned before its shift, since as a promoted int a value
  // of 0x80 or more would reach the sign bit.
  std::uint32_t U32(std::size_t at) const {
    return data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) |
           (static_cast<std::uint32_t>(data[at + 3]) << 24);
  }
};

struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;
};

// What ParseHeader leaves for the decoders. The sizes are 64-bit so that negating the lowest
// 32-bit height cannot overflow. Palette entries from paletteCount on were not in the file, and
// the decoders refuse an index that reaches them.
struct Header {
  std::int64_t width = 0;
  std::int64_t height = 0;  // rows, always positive
  bool topDown = false;
  std::uint32_t bpp = 0;
  std::uint32_t compression = kRgb;
  std::uint64_t dataOffset = 0;
  Channel red, green, blue;
  std::uint32_t palette[256] = {};
  std::uint32_t paletteCount = 0;
};

// Mask 0x7C00 gives shift 10 and max 31. A zero mask stays all zero, because its trailing-zero
// count of 32 would be an undefined shift.
Channel MakeChannel(std::uint32_t mask) {
  Channel c;
  c.mask = mask;
  if (mask != 0) {
    c.shift = std::countr_zero(mask);
    c.max = mask >> c.shift;
  }
  return c;
}

// Stretches a channel to 0..255, rounding to nearest: with max 31, a value of 16 gives (4080 + 15)
// / 31 = 132, and 31 gives 255. The product is 64-bit because a mask may be up to 32 bits wide. An
// absent channel reads as 0.
std::uint32_t Scale(const Channel& c, std::uint32_t pixel) {
  if (c.max == 0) return 0;
  std::uint32_t v = (pixel & c.mask) >> c.shift;
  return static_cast<std::uint32_t>((std::uint64_t{v} * 255 + c.max / 2) / c.max);
}

bool ValidDepth(std::uint32_t compression, std::uint32_t bpp) {
  switch (compression) {
    case kRgb:
      return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
    case kRle8:
      return bpp == 8;
    case kRle4:
      return bpp == 4;
    case kBitfields:
      return bpp == 16 || bpp == 32;
  }
  return false;
}

// Fills the palette as 0x00RRGGBB from entries stored blue first. Above 8 bits there is nothing to
// read, and a declared count of 0 means the full 2^bpp. Capping the count at that number also
// keeps the writes within the 256 entries.
bool ReadPalette(const Bytes& in, std::uint64_t start, std::uint32_t entrySize,
                 std::uint32_t declared, Header* h) {
  if (h->bpp > 8) return true;
  std::uint32_t count = 1u << h->bpp;
  if (declared != 0 && declared < count) count = declared;
  // The palette ends where the pixels begin, whatever the header claims.
  if (h->dataOffset < start) return false;
  // With start 54, 4-byte entries and pixels at 94, there is room for 10 entries, even if 256 are
  // declared.
  std::uint64_t room = (h->dataOffset - start) / entrySize;
  if (room < count) count = static_cast<std::uint32_t>(room);
  if (!in.Has(start, std::uint64_t{count} * entrySize)) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::size_t at = static_cast<std::size_t>(start + std::uint64_t{i} * entrySize);
    h->palette[i] = (in.data[at + 2] << 16) | (in.data[at + 1] << 8) | in.data[at];
  }
  h->paletteCount = count;
  return true;
}

// Takes the layout from the header size, normalises the height, checks size and depth, and reads
// the palette last, since that needs the depth, the pixel offset and the final palette start.
bool ParseHeader(const Bytes& in, Header* h) {
  if (!in.Has(0, kFileHeaderSize + 4) || in.data[0] != 'B' || in.data[1] != 'M') return false;
  h->dataOffset = in.U32(10);
  std::uint32_t headerSize = in.U32(14);
  std::uint64_t paletteStart = kFileHeaderSize + std::uint64_t{headerSize};
  std::uint32_t entrySize = 4;
  std::uint32_t declared = 0;
  // The core header has unsigned 16-bit sizes, so it cannot be top-down, and its palette entries
  // are 3 bytes without a filler.
  if (headerSize == 12) {
    if (!in.Has(kFileHeaderSize, 12)) return false;
    h->width = in.U16(18);
    h->height = in.U16(20);
    h->bpp = in.U16(24);
    entrySize = 3;
  } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
             headerSize == 124) {
    if (!in.Has(kFileHeaderSize, headerSize)) return false;
    h->width = static_cast<std::int32_t>(in.U32(18));
    h->height = static_cast<std::int32_t>(in.U32(22));
    h->bpp = in.U16(28);
    h->compression = in.U32(30);
    declared = in.U32(46);
    if (h->compression == kBitfields) {
      // After a plain 40-byte header the three masks follow it; later headers hold them.
      if (headerSize == 40) {
        // The masks fill bytes 54 to 65, so the palette moves from 54 to 66. In the longer headers
        // they sit at the same offsets, inside the range already checked, so the reads below serve
        // both cases.
        if (!in.Has(54, 12)) return false;
        paletteStart += 12;
      }
      h->red = MakeChannel(in.U32(54));
      h->green = MakeChannel(in.U32(58));
      h->blue = MakeChannel(in.U32(62));
    }
  } else {
    return false;
  }
  // A negative height marks rows stored top first; from here on height is a plain row count.
  if (h->height < 0) {
    h->topDown = true;
    h->height = -h->height;
  }
  // A depth of 0 is refused here, which DecodeRle relies on when it divides by bpp.
  if (!SurfaceSizeAllowed(h->width, h->height) || !ValidDepth(h->compression, h->bpp)) {
    return false;
  }
  if (h->topDown && (h->compression == kRle4 || h->compression == kRle8)) return false;
  // Without masks in the file, 16 bits means 5-5-5 and 32 bits ignores the top byte. Setting the
  // masks here lets one decoding path serve both compressions.
  if (h->compression == kRgb && h->bpp == 16) {
    h->red = MakeChannel(0x7C00), h->green = MakeChannel(0x03E0), h->blue = MakeChannel(0x001F);
  } else if (h->compression == kRgb && h->bpp == 32) {
    h->red = MakeChannel(0xFF0000), h->green = MakeChannel(0xFF00), h->blue = MakeChannel(0xFF);
  }
  return ReadPalette(in, paletteStart, entrySize, declared, h);
}

// Maps a row in file order to its place in the top-first output: in a bottom-up image of 10 rows,
// file row 0 lands in row 9.
std::uint32_t* OutputRow(const Header& h, DecodedImage* out, std::int64_t fileRow) {
  std::int64_t row = h.topDown ? fileRow : h.height - 1 - fileRow;
  return out->pixels.data() + static_cast<std::size_t>(row * h.width);
}

// Bytes per file row, rounded up to a multiple of 4: 5 pixels of 24 bits are 120 bits, so 16 bytes
// with one of padding.
std::uint64_t Stride(const Header& h) {
  return ((static_cast<std::uint64_t>(h.width) * h.bpp + 31) / 32) * 4;
}

// The last row's padding may be missing; its pixels may not.
bool PixelsPresent(const Bytes& in, const Header& h) {
  std::uint64_t lastRow = (static_cast<std::uint64_t>(h.width) * h.bpp + 7) / 8;
  return in.Has(h.dataOffset, Stride(h) * static_cast<std::uint64_t>(h.height - 1) + lastRow);
}

// Reads pixels without bounds checks, so PixelsPresent must have passed. It fails only on an index
// beyond the palette.
bool DecodeUncompressed(const Bytes& in, const Header& h, DecodedImage* out) {
  std::uint64_t stride = Stride(h);
  for (std::int64_t y = 0; y < h.height; ++y) {
    const std::uint8_t* src = in.data + h.dataOffset + stride * static_cast<std::uint64_t>(y);
    std::uint32_t* dst = OutputRow(h, out, y);
    for (std::int64_t x = 0; x < h.width; ++x) {
      std::uint32_t pixel;
      if (h.bpp <= 8) {
        std::uint64_t bit = static_cast<std::uint64_t>(x) * h.bpp;
        // The leftmost pixel sits in the highest bits. At 1 bit, x = 10 is in byte 1 and is
        // shifted down by 8 - 1 - 2 = 5.
        std::uint32_t index = (src[bit / 8] >> (8 - h.bpp - bit % 8)) & ((1u << h.bpp) - 1);
        if (index >= h.paletteCount) return false;
        pixel = h.palette[index];
      } else if (h.bpp == 24) {
        const std::uint8_t* p = src + x * 3;
        pixel = (p[2] << 16) | (p[1] << 8) | p[0];
      } else {
        const std::uint8_t* p = src + x * (h.bpp / 8);
        std::uint32_t raw = h.bpp == 16 ? p[0] | (p[1] << 8)
                                        : p[0] | (p[1] << 8) | (p[2] << 16) |
                                              (static_cast<std::uint32_t>(p[3]) << 24);
        pixel = (Scale(h.red, raw) << 16) | (Scale(h.green, raw) << 8) | Scale(h.blue, raw);
      }
      dst[x] = pixel;
    }
  }
  return true;
}

// Run-length data: a cursor that refuses to leave its row or the image. Writers encode whole
// padded rows, so pixels that fall into the row's padding are dropped rather than refused.
struct RleCursor {
  const Header& h;
  DecodedImage* out;
  std::int64_t paddedWidth;
  std::int64_t x = 0;
  std::int64_t y = 0;
  // Fails past the padded row instead of wrapping into the next one. The index is checked even for
  // a dropped padding pixel.
  bool Put(std::uint32_t index) {
    if (y >= h.height || x >= paddedWidth || index >= h.paletteCount) return false;
    if (x < h.width) OutputRow(h, out, y)[x] = h.palette[index];
    ++x;
    return true;
  }
};

// Reads two-byte codes: a nonzero count repeats the value, while a zero count makes the value an
// escape or the length of a literal run. Only the end-of-bitmap mark ends it with success. Pixels
// the codes skip keep the zero they were allocated with.
bool DecodeRle(const Bytes& in, const Header& h, DecodedImage* out) {
  bool four = h.compression == kRle4;
  // At 4 bits a row 5 pixels wide has a stride of 4 bytes, so paddedWidth is 8.
  RleCursor cursor{h, out, static_cast<std::int64_t>(Stride(h) * 8 / h.bpp)};
  std::uint64_t at = h.dataOffset;
  for (;;) {
    if (!in.Has(at, 2)) return false;  // ran out before the end-of-bitmap mark
    std::uint32_t count = in.data[at], value = in.data[at + 1];
    at += 2;
    if (count > 0) {
      for (std::uint32_t i = 0; i < count; ++i) {
        // A 4-bit run alternates two indices, high half first: count 3 with value 0x5A gives 5,
        // 10, 5.
        std::uint32_t index = !four ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F);
        if (!cursor.Put(index)) return false;
      }
    } else if (value == 0) {
      cursor.x = 0;
      ++cursor.y;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (!in.Has(at, 2)) return false;
      cursor.x += in.data[at];
      cursor.y += in.data[at + 1];
      at += 2;
      // Landing exactly on either limit is allowed, as an end mark may follow; a pixel put there
      // is refused by Put.
      if (cursor.x > cursor.paddedWidth || cursor.y > h.height) return false;
    } else {
      // Five 4-bit pixels take 3 bytes, and the cursor then moves on by 4.
      std::uint64_t bytes = four ? (value + 1) / 2 : value;
      if (!in.Has(at, bytes)) return false;
      for (std::uint32_t i = 0; i < value; ++i) {
        std::uint8_t byte = in.data[at + (four ? i / 2 : i)];
        std::uint32_t index = !four ? byte : (i % 2 == 0 ? byte >> 4 : byte & 0x0F);
        if (!cursor.Put(index)) return false;
      }
      at += (bytes + 1) & ~std::uint64_t{1};  // absolute runs are padded to 16 bits
    }
  }
}

}  // namespace

// The headers and palette end within 14 + 124 + 12 + 256 * 4 bytes of the start.
static_assert(kBmpHeadBytes >= 14 + 124 + 12 + 256 * 4);

// Needs just the headers and palette, so data may stop before the pixels. On failure width and
// height are left as they were.
bool DecodeBmpSize(const std::uint8_t* data, std::size_t size, int* width, int* height) {
  if (data == nullptr) return false;
  Header h;
  if (!ParseHeader(Bytes{data, size}, &h)) return false;
  *width = static_cast<int>(h.width);
  *height = static_cast<int>(h.height);
  return true;
}

// Decodes into a local image and moves it out at the end, so a failure leaves out unchanged.
bool DecodeBmp(const std::uint8_t* data, std::size_t size, DecodedImage* out) {
  if (data == nullptr || out == nullptr) return false;
  Bytes in{data, size};
  Header h;
  if (!ParseHeader(in, &h)) return false;
  bool rle = h.compression == kRle4 || h.compression == kRle8;
  // Checked before allocating, so a short file claiming a large image costs nothing.
  if (!rle && !PixelsPresent(in, h)) return false;
  // The length of run-length data is not known in advance, so this asks for one code and DecodeRle
  // checks the rest as it goes.
  if (rle && !in.Has(h.dataOffset, 2)) return false;
  DecodedImage image;
  image.width = static_cast<int>(h.width);
  image.height = static_cast<int>(h.height);
  image.pixels.assign(static_cast<std::size_t>(h.width * h.height), 0);
  bool ok = rle ? DecodeRle(in, h, &image) : DecodeUncompressed(in, h, &image);
  if (!ok) return false;
  *out = std::move(image);
  return true;
}

}  // namespace raster
