// The BMP reader: every depth, header and compression a file may use, decoded pixel by pixel;
// malformed files refused; every truncation of a valid file handled without a stray read.
// The writer: its exact bytes, and what the reader makes of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/bmp_decode.h"
#include "platform/raster/bmp_encode.h"
#include "tests/platform/bmp_builder.h"
#include "tests/support/case_name.h"

namespace {

using support::PrintTo;

using fixture::BmpContents;
using fixture::Bytes;

// Runs BMP files through raster::DecodeBmp and raster::EncodeBmp24. Good files are described as
// BmpContents, built by fixture::BuildBmp and compared pixel by pixel; bad ones are mostly valid
// base files with one field or the RLE stream changed. A separate test decodes the bases
// themselves, so that a refusal can be put down to the change. Colours are 0x00RRGGBB, and
// expected pixels run from the top row down whatever the order in the file.
constexpr std::uint32_t K = 0x000000, W = 0xFFFFFF, R = 0xFF0000, G = 0x00FF00, B = 0x0000FF,
                        Y = 0xFFFF00, C = 0x00FFFF, M = 0xFF00FF;

// Takes the rows as seen, top first, and the width from the first of them, so there must be at
// least one.
BmpContents Indexed(int headerSize, int bpp, int height, std::vector<std::uint32_t> palette,
                    std::vector<std::vector<int>> topDownRows) {
  BmpContents s;
  s.headerSize = headerSize;
  s.bpp = bpp;
  s.width = static_cast<int>(topDownRows[0].size());
  s.height = height;
  s.palette = std::move(palette);
  // A positive height means the file starts with the bottom row; with a negative one the rows stay
  // as given.
  if (height > 0) std::reverse(topDownRows.begin(), topDownRows.end());
  for (const auto& row : topDownRows) s.rows.push_back(fixture::PackIndices(row, bpp));
  return s;
}

// The rows arrive already packed, so the width cannot be read off them and is passed in.
BmpContents Direct(int headerSize, int bpp, std::uint32_t compression, int width, int height,
                   std::vector<Bytes> topDownRows) {
  BmpContents s;
  s.headerSize = headerSize;
  s.bpp = bpp;
  s.compression = compression;
  s.width = width;
  s.height = height;
  if (height > 0) std::reverse(topDownRows.begin(), topDownRows.end());
  s.rows = std::move(topDownRows);
  return s;
}

// Five bits of red, six of green and five of blue, from the top down.
BmpContents With565(BmpContents s) {
  s.masks[0] = 0xF800, s.masks[1] = 0x07E0, s.masks[2] = 0x001F;
  return s;
}

// make is a plain function pointer, so the lambdas in the table cannot capture. The height here is
// that of the decoded picture, positive even for a top-down file.
struct BmpCase {
  const char* name;
  BmpContents (*make)();
  int width, height;
  std::vector<std::uint32_t> expected;  // top row first
};

const std::vector<Bytes> kRows24 = {fixture::Pack24({R, G, B}), fixture::Pack24({Y, C, M})};
// Has to be defined before kBmpCases, which copies it during static initialisation.
const std::vector<std::uint32_t> kExpected24 = {R, G, B, Y, C, M};
// 0x4210 has 16 in each five-bit channel. Widened by repeating the top bits, 16 becomes 128 + 4 =
// 132, hence 0x848484 in the expected pixels.
const std::vector<Bytes> kRows16 = {fixture::Pack16({0x7C00, 0x03E0, 0x001F}),
                                    fixture::Pack16({0x7FFF, 0x0000, 0x4210})};
// 0x0400 is 32 in the six-bit green. It widens to 128 + 2 = 130, hence 0x008200.
const std::vector<Bytes> kRows565 = {fixture::Pack16({0xF800, 0x07E0, 0x001F}),
                                     fixture::Pack16({0xFFFF, 0x0000, 0x0400})};

const BmpCase kBmpCases[] = {
    {"Core1Bpp",
     [] {
       return Indexed(12, 1, 2, {R, B}, {{1, 0, 1}, {0, 0, 1}});
     },
     3,
     2,
     {B, R, B, R, R, B}},
    {"Info1BppTopDown",
     [] {
       // The same picture as the core case, but stored top row first.
       return Indexed(40, 1, -2, {R, B}, {{1, 0, 1}, {0, 0, 1}});
     },
     3,
     2,
     {B, R, B, R, R, B}},
    {"Info4BppShortPalette",
     [] {
       BmpContents s = Indexed(40, 4, 2, {K, W, G}, {{2, 1, 0}, {0, 2, 2}});
       // States three colours where 4 bits could address sixteen.
       s.colorsUsed = 3;
       return s;
     },
     3,
     2,
     {G, W, K, K, G, G}},
    {"Info4BppPaletteEndsAtPixels",
     [] {
       // Here colorsUsed stays 0, which stands for all sixteen colours, yet only three entries fit
       // before the pixels. The file is still good because no index exceeds 2.
       return Indexed(40, 4, 2, {K, W, G}, {{2, 1, 0}, {0, 2, 2}});
     },
     3,
     2,
     {G, W, K, K, G, G}},
    {"Info8BppPaddedRow",
     [] {
       // Five index bytes are padded to eight.
       return Indexed(40, 8, 1, {R, G, B, Y, C}, {{0, 1, 2, 3, 4}});
     },
     5,
     1,
     {R, G, B, Y, C}},
    {"Core4Bpp",
     [] {
       return Indexed(12, 4, 1, {M, C, Y}, {{2, 2, 0, 1, 0}});
     },
     5,
     1,
     {Y, Y, M, C, M}},
    {"Core24Bpp", [] { return Direct(12, 24, 0, 3, 2, kRows24); }, 3, 2, kExpected24},
    {"Info24BppTopDown", [] { return Direct(40, 24, 0, 3, -2, kRows24); }, 3, 2, kExpected24},
    {"V4Header24Bpp", [] { return Direct(108, 24, 0, 3, 2, kRows24); }, 3, 2, kExpected24},
    {"V5Header24Bpp", [] { return Direct(124, 24, 0, 3, 2, kRows24); }, 3, 2, kExpected24},
    {"Info16Bpp555",
     [] { return Direct(40, 16, 0, 3, 2, kRows16); },
     3,
     2,
     {R, G, B, W, K, 0x848484}},
    {"Bitfields16After40ByteHeader",
     [] { return With565(Direct(40, 16, 3, 3, 2, kRows565)); },
     3,
     2,
     {R, G, B, W, K, 0x008200}},
    {"Bitfields16InV3Header",
     [] { return With565(Direct(56, 16, 3, 3, -2, kRows565)); },
     3,
     2,
     {R, G, B, W, K, 0x008200}},
    {"Bitfields32InV4Header",
     [] {
       // Red sits in the low byte here, so 0xFF123456 decodes to 0x563412; its top byte is in no
       // mask and is dropped.
       BmpContents s = Direct(
           108, 32, 3, 2, 2,
           {fixture::Pack32({0x000000FF, 0x0000FF00}), fixture::Pack32({0x00FF0000, 0xFF123456})});
       s.masks[0] = 0x000000FF, s.masks[1] = 0x0000FF00, s.masks[2] = 0x00FF0000;
       return s;
     },
     2,
     2,
     {R, G, B, 0x563412}},
    {"Bitfields32InV5Header",
     [] {
       BmpContents s = Direct(124, 32, 3, 1, 1, {fixture::Pack32({0x12345678})});
       s.masks[0] = 0x00FF0000, s.masks[1] = 0x0000FF00, s.masks[2] = 0x000000FF;
       return s;
     },
     1,
     1,
     {0x345678}},
    {"Info32BppIgnoresAlpha",
     [] {
       return Direct(40, 32, 0, 2, 1, {fixture::Pack32({0xFF112233, 0x80FFFFFF})});
     },
     2,
     1,
     {0x112233, W}},
    {"Rle8RunsAbsoluteDeltaAndSkips",
     [] {
       BmpContents s;
       s.width = 4, s.height = 3, s.bpp = 8, s.compression = 1, s.palette = {W, R, G, B};
       // The stream fills the bottom row first. Pixels it passes over come out black, not in
       // palette entry 0, which is why that entry is white here.
       s.rle = {3, 1, 0, 0,                    // R R R, end of line
                0, 3, 2, 3, 1, 0, 1, 3, 0, 0,  // absolute G B R (padded), B
                0, 2, 1, 0, 2, 2, 0, 1};       // delta right 1, G G, end of bitmap
       return s;
     },
     4,
     3,
     {K, G, G, K, G, B, R, B, R, R, R, K}},
    {"Rle8RunIntoRowPaddingIsClipped",
     [] {
       BmpContents s;
       s.width = 3, s.height = 1, s.bpp = 8, s.compression = 1, s.palette = {W, R, G};
       // The row is three wide but padded to four, so the fourth pixel of the run is dropped
       // rather than refused.
       s.rle = {4, 1, 0, 1};  // as encoders write it: the padded row of four
       return s;
     },
     3,
     1,
     {R, R, R}},
    {"Rle4RunsAndAbsolute",
     [] {
       BmpContents s;
       s.width = 5, s.height = 2, s.bpp = 4, s.compression = 2, s.palette = {W, R, G, B};
       // A run alternates the two halves of its byte: 0x12 five times gives 1 2 1 2 1. The three
       // absolute indices fill two bytes, already an even count, so no pad byte follows. The last
       // two pixels of the top row are never written and stay black.
       s.rle = {5, 0x12, 0,    0,            // R G R G R
                0, 3,    0x31, 0x20, 0, 1};  // absolute B R G, end of bitmap
       return s;
     },
     5,
     2,
     {B, R, G, K, K, R, G, R, G, R}},
};

class BmpDecodeTest : public ::testing::TestWithParam<BmpCase> {};

TEST_P(BmpDecodeTest, DecodesEveryPixel) {
  const BmpCase& c = GetParam();
  Bytes file = fixture::BuildBmp(c.make());
  raster::DecodedImage image;
  ASSERT_TRUE(raster::DecodeBmp(file.data(), file.size(), &image));
  ASSERT_EQ(image.width, c.width);
  ASSERT_EQ(image.height, c.height);
  // Stops the test on a wrong size, so the loop below cannot index past the decoded pixels.
  ASSERT_EQ(image.pixels.size(), c.expected.size());
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    EXPECT_EQ(image.pixels[i], c.expected[i])
        << "pixel " << i % c.width << "," << i / c.width << " of " << c.name;
  }
}

// Every prefix is copied into a buffer of exactly its length, so a sanitizer sees any overread.
TEST_P(BmpDecodeTest, EveryTruncationIsRefusedOrWhole) {
  Bytes file = fixture::BuildBmp(GetParam().make());
  for (std::size_t length = 0; length < file.size(); ++length) {
    Bytes prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
    raster::DecodedImage image;
    // A shortened file may be accepted, but then the picture must have all its width times height
    // pixels, not only those read so far.
    if (raster::DecodeBmp(prefix.data(), prefix.size(), &image)) {
      EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, BmpDecodeTest, ::testing::ValuesIn(kBmpCases),
                         support::CaseName());

Bytes Base8() { return fixture::BuildBmp(Indexed(40, 8, 2, {R, G}, {{0, 1}, {1, 0}})); }
// Comes from the encoder, with a 40-byte header, so the field offsets of the fixture fit it too.
Bytes Base24() { return raster::EncodeBmp24(3, 2, kExpected24.data()); }
// Two pixels wide, so a stream may run to column 4, the padded width, before it counts as too
// long.
Bytes Rle8(Bytes stream, int height = 2) {
  BmpContents s;
  s.width = 2, s.height = height, s.bpp = 8, s.compression = 1, s.palette = {R, G};
  s.rle = std::move(stream);
  return fixture::BuildBmp(s);
}
// Works on its own copy and returns it, so calls can be nested to change two fields.
Bytes Set32(Bytes b, std::size_t at, std::uint32_t v) {
  fixture::Put32(b, at, v);
  return b;
}

struct BadCase {
  const char* name;
  Bytes (*make)();
};

const BadCase kBadCases[] = {
    {"Empty", [] { return Bytes{}; }},
    {"WrongMagic",
     [] {
       Bytes b = Base24();
       b[0] = 'X';
       return b;
     }},
    {"ZeroWidth", [] { return Set32(Base24(), fixture::kWidthField, 0); }},
    {"NegativeWidth", [] { return Set32(Base24(), fixture::kWidthField, 0xFFFFFFFD); }},
    {"ZeroHeight", [] { return Set32(Base24(), fixture::kHeightField, 0); }},
    {"HugeWidth", [] { return Set32(Base24(), fixture::kWidthField, 20000); }},
    {"HugeTopDownHeight",
     [] { return Set32(Base24(), fixture::kHeightField, static_cast<std::uint32_t>(-20000)); }},
    {"MinimumIntHeight", [] { return Set32(Base24(), fixture::kHeightField, 0x80000000); }},
    {"TooManyPixelsInAllowedSides",
     [] {
       // Asks for 256 million pixels from a file that holds six.
       return Set32(Set32(Base24(), fixture::kWidthField, 16000), fixture::kHeightField, 16000);
     }},
    {"OddDepth",
     [] {
       // Changes only the low byte of the depth; the high one is already 0.
       Bytes b = Base24();
       b[fixture::kBppField] = 7;
       return b;
     }},
    {"Bitfields24Bit", [] { return Set32(Base24(), fixture::kCompressionField, 3); }},
    {"JpegCompression", [] { return Set32(Base24(), fixture::kCompressionField, 4); }},
    {"Os2HeaderSize", [] { return Set32(Base24(), 14, 64); }},
    {"HeaderPastEnd", [] { return Set32(Base24(), 14, 124); }},
    {"PixelsPastEnd", [] { return Set32(Base24(), fixture::kDataOffsetField, 0xFFFFFF00); }},
    {"PixelsOverlapHeaderPalette", [] { return Set32(Base8(), fixture::kDataOffsetField, 20); }},
    {"IndexPastPalette",
     [] {
       // Two colours are stored, so index 5 points behind the palette.
       return fixture::BuildBmp(Indexed(40, 8, 1, {R, G}, {{0, 5}}));
     }},
    {"RleTopDown",
     [] {
       // The stream suits a bottom-up file; only the negative height is wrong, as RLE files cannot
       // be top-down.
       return Set32(Rle8({2, 0, 0, 1}), fixture::kHeightField, static_cast<std::uint32_t>(-2));
     }},
    {"RleRunPastRowPadding",
     [] {
       // One pixel beyond the padded width of four, where a run of four would be clipped.
       return Rle8({5, 0, 0, 1});
     }},
    {"RleAbsolutePastRowPadding",
     [] {
       // Five absolute indices and a pad byte, again one more than the padded row holds.
       return Rle8({0, 5, 0, 1, 0, 0, 1, 0, 0, 1});
     }},
    {"RlePastLastRow",
     [] {
       // Two line ends use up both rows, and the single pixel after them would land in a third.
       return Rle8({0, 0, 0, 0, 1, 0, 0, 1});
     }},
    {"RleDeltaPastImage",
     [] {
       // Moves up three rows in a picture of two.
       return Rle8({0, 2, 0, 3, 0, 1});
     }},
    {"RleDeltaPastRowPadding",
     [] {
       // Moves right by five, past the padded width of four.
       return Rle8({0, 2, 5, 0, 0, 1});
     }},
    {"RleIndexPastPalette",
     [] {
       return Rle8({1, 9, 0, 1});
     }},
    {"RleWithoutEnd",
     [] {
       // One row and its line end, but no end-of-bitmap code (0, 1).
       return Rle8({2, 1, 0, 0});
     }},
    {"Rle8WithFourBits",
     [] {
       // The stream is good; the depth of 4 contradicts the compression, which is RLE for 8 bits.
       Bytes b = Rle8({2, 1, 0, 1});
       b[fixture::kBppField] = 4;
       return b;
     }},
};

class BmpRejectTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BmpRejectTest, GivesNoImage) {
  Bytes file = GetParam().make();
  raster::DecodedImage image;
  EXPECT_FALSE(raster::DecodeBmp(file.data(), file.size(), &image));
  // A file refused halfway must not leave the rows decoded up to then.
  EXPECT_TRUE(image.pixels.empty());
}

INSTANTIATE_TEST_SUITE_P(Malformed, BmpRejectTest, ::testing::ValuesIn(kBadCases),
                         support::CaseName());

// If a base were itself unreadable, the cases made from it would pass without testing their
// mutation.
TEST(BmpBaseTest, TheMutatedFilesAreValidBeforeMutation) {
  for (const Bytes& file : {Base8(), Base24(), Rle8({2, 1, 0, 0, 1, 0, 1, 0, 0, 1})}) {
    raster::DecodedImage image;
    EXPECT_TRUE(raster::DecodeBmp(file.data(), file.size(), &image));
  }
}

// Rows bottom first, blue green red, padded to four bytes; the pixels' top byte is dropped.
TEST(BmpEncodeTest, WritesA24BitBottomUpFile) {
  // Two pixels take 6 bytes, padded to 8, so the file is 54 + 2 * 8 = 70 bytes long.
  const std::uint32_t pixels[] = {R, G, B, 0xFF123456};
  // clang-format off
  const Bytes expected = {
      'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,           // file size, pixels' offset
      40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,         // header size, sides, depth
      0, 0, 0, 0, 16, 0, 0, 0,                                  // BI_RGB, pixel bytes
      0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 72 dpi, no palette
      0xFF, 0, 0, 0x56, 0x34, 0x12, 0, 0,                       // the bottom row
      0, 0, 0xFF, 0, 0xFF, 0, 0, 0,                             // the top row
  };
  // clang-format on
  EXPECT_EQ(raster::EncodeBmp24(2, 2, pixels), expected);
}

TEST(BmpEncodeTest, TheReaderGivesBackWhatWasWritten) {
  // Rows of five pixels take 15 bytes and need one of padding, and the three rows differ, so a
  // slip in padding or row order shows. The top bytes are all 0, since the writer would not keep
  // them.
  const std::vector<std::uint32_t> pixels = {R,        G,        B, Y, C, M, K, W,
                                             0x123456, 0x654321, B, R, G, W, K};
  const Bytes file = raster::EncodeBmp24(5, 3, pixels.data());
  raster::DecodedImage image;
  ASSERT_TRUE(raster::DecodeBmp(file.data(), file.size(), &image));
  EXPECT_EQ(image.width, 5);
  EXPECT_EQ(image.height, 3);
  EXPECT_EQ(image.pixels, pixels);
}

TEST(BmpEncodeTest, NoFileForAnEmptyPicture) {
  // A real pixel, so that in the first two calls only the sides can be the reason for the empty
  // result.
  const std::uint32_t pixel = R;
  EXPECT_TRUE(raster::EncodeBmp24(0, 1, &pixel).empty());
  EXPECT_TRUE(raster::EncodeBmp24(1, -1, &pixel).empty());
  EXPECT_TRUE(raster::EncodeBmp24(1, 1, nullptr).empty());
}

}  // namespace
