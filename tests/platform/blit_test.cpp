// BitBlt: the three raster operations, clipping against both surfaces, overlap, the draw log.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/raster.h"
#include "tests/platform/gdi_fixture.h"
#include "tests/support/case_name.h"

namespace {

using support::PrintTo;

using fixture::Canvas;
using namespace plat;

// Draws between small canvases with BitBlt and then compares destination pixels with values worked
// out separately. Two tables feed parameterised tests, one for raster operations and one for
// clipping, while the later tests set up their own surfaces for overlap, fresh memory DCs, bad
// handles and the draw log. The log and its switch are reached through free functions, not through
// a canvas, so the test that uses them clears the log and turns it off again before it ends.
struct RopCase {
  const char* name;
  DWORD rop;
  BOOL result;
  // For a refused operation this is the destination's starting colour, so the row also proves that
  // nothing was drawn. The And row works out to 0x0030C00C and Paint to 0x00F3FC3F, so no two
  // operations can be mistaken for each other.
  std::uint32_t expected;
};

// dst 0x00F0F00F, src 0x0033CC3C.
constexpr RopCase kRopCases[] = {
    {"Copy", SRCCOPY, TRUE, 0x0033CC3C},
    {"And", SRCAND, TRUE, 0x00F0F00F & 0x0033CC3C},
    {"Paint", SRCPAINT, TRUE, 0x00F0F00F | 0x0033CC3C},
    {"InvertIsRefused", 0x00660046, FALSE, 0x00F0F00F},
    {"BlacknessIsRefused", 0x00000042, FALSE, 0x00F0F00F},
};

class RopTest : public ::testing::TestWithParam<RopCase> {};

TEST_P(RopTest, CombinesEveryPixelOfTheRectangle) {
  const RopCase& c = GetParam();
  Canvas dst(4, 3, 0x00F0F00F);
  Canvas src(4, 3, 0x0033CC3C);
  EXPECT_EQ(BitBlt(dst.dc, 0, 0, 4, 3, src.dc, 0, 0, c.rop), c.result);
  for (std::uint32_t pixel : dst.Pixels()) EXPECT_EQ(pixel, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rops, RopTest, ::testing::ValuesIn(kRopCases), support::CaseName());

struct ClipCase {
  const char* name;
  int x, y, w, h, sx, sy;
  // Counted by hand as a check on the test's own coverage formula. OffLeft keeps columns 0 to 2 of
  // the rectangle over 4 rows, which is 12; SourceLeftOutside loses its first two columns and also
  // gives 12.
  int changed;  // pixels of the destination that the blit must change
};

// Destination 8x6, source 5x4.
constexpr ClipCase kClipCases[] = {
    {"Inside", 1, 1, 5, 4, 0, 0, 20},
    {"OffLeft", -2, 1, 5, 4, 0, 0, 12},
    {"OffTop", 1, -3, 5, 4, 0, 0, 5},
    {"OffRight", 6, 0, 5, 4, 0, 0, 8},
    {"OffBottom", 0, 4, 5, 4, 0, 0, 10},
    {"OffAllSides", -1, -1, 10, 8, -1, -1, 20},
    {"SourceLeftOutside", 0, 0, 5, 4, -2, 0, 12},
    {"SourceTopOutside", 0, 0, 5, 4, 0, -1, 15},
    {"SourceRightOutside", 0, 0, 5, 4, 3, 0, 8},
    {"SourceBottomOutside", 0, 0, 5, 4, 0, 2, 10},
    {"SourceEntirelyOutside", 0, 0, 5, 4, 5, 0, 0},
    {"DestinationEntirelyOutside", 8, 0, 5, 4, 0, 0, 0},
    {"FarNegative", -2000000000, 0, 5, 4, 0, 0, 0},
    {"HugeExtent", 0, 0, 2000000000, 2000000000, 0, 0, 20},
    {"ZeroWidth", 0, 0, 0, 4, 0, 0, 0},
    {"NegativeHeight", 0, 0, 5, -4, 0, 0, 0},
};

class ClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, CopiesOnlyWhereBothSurfacesHavePixels) {
  const ClipCase& c = GetParam();
  constexpr std::uint32_t kUntouched = 0x00ABCDEF;
  Canvas dst(8, 6, kUntouched);
  Canvas src(5, 4, 0);
  // Each source pixel gets its own value and none equals kUntouched, so a copy shifted by one
  // pixel fails.
  for (int i = 0; i < 20; ++i) src.Pixels()[i] = 0x00010000u * (i + 1);
  // Success is expected for every row, including those where clipping or an empty extent leaves
  // nothing to copy.
  ASSERT_TRUE(BitBlt(dst.dc, c.x, c.y, c.w, c.h, src.dc, c.sx, c.sy, SRCCOPY));
  int changed = 0;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The source pixel that should land on x,y. 64-bit arithmetic keeps far-off coordinates from
      // overflowing.
      std::int64_t u = std::int64_t{x} - c.x + c.sx, v = std::int64_t{y} - c.y + c.sy;
      // Compares the distance from the left edge with the width, so x + w is never formed. A zero
      // or negative extent makes this false everywhere.
      bool inRect =
          x - std::int64_t{c.x} < c.w && y - std::int64_t{c.y} < c.h && x >= c.x && y >= c.y;
      bool covered = inRect && u >= 0 && u < 5 && v >= 0 && v < 4;
      std::uint32_t expected =
          covered ? src.At(static_cast<int>(u), static_cast<int>(v)) : kUntouched;
      EXPECT_EQ(dst.At(x, y), expected) << "at " << x << "," << y;
      changed += covered;
    }
  }
  EXPECT_EQ(changed, c.changed);
}

INSTANTIATE_TEST_SUITE_P(Clipping, ClipTest, ::testing::ValuesIn(kClipCases), support::CaseName());

TEST(BlitTest, OverlappingCopyWithinOneSurfaceReadsTheOriginalPixels) {
  Canvas canvas(5, 5, 0);
  for (int i = 0; i < 25; ++i) canvas.Pixels()[i] = static_cast<std::uint32_t>(i);
  std::vector<std::uint32_t> before = canvas.Pixels();
  // Moving down and right makes a plain top-left-first copy read pixels it has already written:
  // 2,2 would get 0 instead of 6.
  ASSERT_TRUE(BitBlt(canvas.dc, 1, 1, 4, 4, canvas.dc, 0, 0, SRCCOPY));
  for (int y = 1; y < 5; ++y)
    for (int x = 1; x < 5; ++x) EXPECT_EQ(canvas.At(x, y), before[(y - 1) * 5 + x - 1]);

  Canvas row(6, 1, 0);
  // One bit per pixel shows which sources were combined. Pixel 2 must be 4 | 2 = 6; reading the
  // already painted neighbour would give 4 | 3 = 7.
  for (int i = 0; i < 6; ++i) row.Pixels()[i] = 1u << i;
  ASSERT_TRUE(BitBlt(row.dc, 1, 0, 5, 1, row.dc, 0, 0, SRCPAINT));
  EXPECT_EQ(row.Pixels(), (std::vector<std::uint32_t>{1, 3, 6, 12, 24, 48}));
}

TEST(BlitTest, FreshMemoryDcReadsAsOneBlackPixel) {
  Canvas dst(3, 3, 0x00FFFFFF);
  HDC empty = CreateCompatibleDC(nullptr);
  // The 3x3 request is clipped to the single source pixel, so only 1,1 turns black.
  ASSERT_TRUE(BitBlt(dst.dc, 1, 1, 3, 3, empty, 0, 0, SRCCOPY));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(dst.At(x, y), x == 1 && y == 1 ? 0u : 0x00FFFFFFu) << x << "," << y;
  // Drawing into the default bitmap must not change what other fresh DCs read.
  ASSERT_TRUE(BitBlt(empty, 0, 0, 1, 1, dst.dc, 0, 0, SRCCOPY));
  HDC other = CreateCompatibleDC(nullptr);
  ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, other, 0, 0, SRCCOPY));
  // This pixel was white until now, so 0 shows both that the copy ran and that the white written
  // through the first DC did not reach the second.
  EXPECT_EQ(dst.At(0, 0), 0u);
  DeleteDC(empty);
  DeleteDC(other);
}

TEST(BlitTest, InvalidDcsAreRefused) {
  Canvas dst(2, 2, 0x00FFFFFF);
  // Its address gives a non-null handle that does not belong to any DC.
  int notADc = 0;
  EXPECT_FALSE(BitBlt(nullptr, 0, 0, 1, 1, dst.dc, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 1, 1, reinterpret_cast<HDC>(&notADc), 0, 0, SRCCOPY));
  for (std::uint32_t pixel : dst.Pixels()) EXPECT_EQ(pixel, 0x00FFFFFFu);
}

TEST(BlitTest, DrawLogRecordsCallsAsMadeOnlyWhenOn) {
  Canvas back(4, 4, 0);
  HDC empty = CreateCompatibleDC(nullptr);
  raster::DrawLog().clear();
  BitBlt(back.dc, -3, 4, 10, 20, empty, 7, 8, SRCAND);
  EXPECT_TRUE(raster::DrawLog().empty());
  raster::SetDrawLogEnabled(true);
  // The arguments must be logged unclipped, even though y = 4 puts the rectangle wholly below the
  // 4x4 surface.
  BitBlt(back.dc, -3, 4, 10, 20, empty, 7, 8, SRCAND);
  BitBlt(empty, 0, 0, 1, 1, back.dc, 1, 2, SRCPAINT);
  BitBlt(back.dc, 0, 0, 678, 416, back.dc, 0, 0, SRCCOPY);
  BitBlt(back.dc, 0, 0, 1, 1, back.dc, 0, 0, 0x00660046);  // refused: not logged
  raster::SetDrawLogEnabled(false);
  EXPECT_EQ(raster::DrawLog(), (std::vector<std::string>{
                                   "blit back -3 4 10 20 none 7 8 SRCAND",
                                   "blit none 0 0 1 1 back 1 2 SRCPAINT",
                                   "blit back 0 0 678 416 back 0 0 SRCCOPY",
                               }));
  raster::DrawLog().clear();
  DeleteDC(empty);
}

}  // namespace
