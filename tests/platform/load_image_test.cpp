// LoadImageA from the current directory: backslash paths, the bitmap's own size, a missing file
// leaving the DC with its default bitmap, and the path as the draw log's surface name.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/posix/posix.h"
#include "platform/raster/bmp_encode.h"
#include "platform/raster/raster.h"
#include "platform/raster/surface_limits.h"
#include "tests/platform/bmp_builder.h"
#include "tests/platform/gdi_fixture.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/case_name.h"

namespace {

using support::PrintTo;

using namespace plat;

constexpr UINT kFlags = LR_LOADFROMFILE | LR_CREATEDIBSECTION;

fixture::Bytes TwoByOne() {
  const std::uint32_t pixels[] = {0x00FF0000, 0x000000FF};
  return raster::EncodeBmp24(2, 1, pixels);
}

TEST(LoadImageTest, LoadsABackslashPathAtItsOwnSize) {
  fixture::TempCurrentDir dir;
  dir.Write("bitmap/tip.bmp", TwoByOne());
  HANDLE loaded = LoadImageA(nullptr, "bitmap\\tip.bmp", IMAGE_BITMAP, 0, 0, kFlags);
  ASSERT_NE(loaded, nullptr);
  auto bitmap = static_cast<HBITMAP>(loaded);
  HDC sheet = CreateCompatibleDC(nullptr);
  ASSERT_NE(SelectObject(sheet, bitmap), nullptr);

  fixture::Canvas back(3, 1, 0x00FFFFFF);
  raster::DrawLog().clear();
  raster::SetDrawLogEnabled(true);
  ASSERT_TRUE(BitBlt(back.dc, 1, 0, 2, 1, sheet, 0, 0, SRCCOPY));
  raster::SetDrawLogEnabled(false);
  EXPECT_EQ(raster::DrawLog(),
            std::vector<std::string>{"blit back 1 0 2 1 bitmap\\tip.bmp 0 0 SRCCOPY"});
  raster::DrawLog().clear();
  EXPECT_EQ(back.Pixels(), (std::vector<std::uint32_t>{0x00FFFFFF, 0x00FF0000, 0x000000FF}));

  DeleteDC(sheet);
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(LoadImageTest, AskedSizeResamplesTheFile) {
  fixture::TempCurrentDir dir;
  dir.Write("two.bmp", TwoByOne());
  auto bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, "two.bmp", IMAGE_BITMAP, 4, 2, kFlags));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->pixels,
            (std::vector<std::uint32_t>{0x00FF0000, 0x00FF0000, 0x000000FF, 0x000000FF, 0x00FF0000,
                                        0x00FF0000, 0x000000FF, 0x000000FF}));
  DeleteObject(bitmap);
}

TEST(LoadImageTest, MissingOrUnreadableFilesGiveNull) {
  fixture::TempCurrentDir dir;
  dir.Write("bitmap/broken.bmp", {'B', 'M', 0, 0});
  std::filesystem::create_directories("bitmap/folder.bmp");
  dir.Write("good.bmp", TwoByOne());
  EXPECT_EQ(LoadImageA(nullptr, "bitmap\\missing.bmp", IMAGE_BITMAP, 0, 0, kFlags), nullptr);
  EXPECT_EQ(LoadImageA(nullptr, "bitmap\\broken.bmp", IMAGE_BITMAP, 0, 0, kFlags), nullptr);
  EXPECT_EQ(LoadImageA(nullptr, "bitmap\\folder.bmp", IMAGE_BITMAP, 0, 0, kFlags), nullptr);
  EXPECT_EQ(LoadImageA(nullptr, "", IMAGE_BITMAP, 0, 0, kFlags), nullptr);
  EXPECT_EQ(LoadImageA(nullptr, nullptr, IMAGE_BITMAP, 0, 0, kFlags), nullptr);
  EXPECT_EQ(LoadImageA(nullptr, "good.bmp", 1, 0, 0, kFlags), nullptr);        // an icon
  EXPECT_EQ(LoadImageA(nullptr, "good.bmp", IMAGE_BITMAP, 0, 0, 0), nullptr);  // a resource

  // As the game does with a missing sheet: the DC keeps its 1x1 black default.
  HDC sheet = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(sheet, nullptr), nullptr);
  fixture::Canvas back(2, 2, 0x00FFFFFF);
  ASSERT_TRUE(BitBlt(back.dc, 0, 0, 2, 2, sheet, 0, 0, SRCCOPY));
  EXPECT_EQ(back.Pixels(), (std::vector<std::uint32_t>{0, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF}));
  EXPECT_TRUE(DeleteDC(sheet));
  EXPECT_FALSE(DeleteObject(nullptr));
}

// An RLE file that claims width x height but ends at once: a few bytes for any size.
fixture::Bytes RleBomb(int width, int height, int bpp) {
  fixture::BmpContents s;
  s.width = width, s.height = height, s.bpp = bpp, s.compression = bpp == 8 ? 1 : 2;
  s.palette = {0x00FF0000, 0x0000FF00};
  s.rle = {255, 1, 0, 0, 0, 1};
  return fixture::BuildBmp(s);
}

fixture::Bytes WithField(fixture::Bytes bytes, std::size_t at, std::uint32_t value) {
  fixture::Put32(bytes, at, value);
  return bytes;
}

fixture::Bytes Cut(fixture::Bytes bytes, std::size_t tail) {
  bytes.resize(bytes.size() - tail);
  return bytes;
}

long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct HostileBmpCase {
  const char* name;
  fixture::Bytes (*make)();
  const char* reason;  // part of the one stderr line
};

const HostileBmpCase kHostileBmps[] = {
    {"Rle8ClaimingAQuarterGigabyte", [] { return RleBomb(16384, 4096, 8); }, "16384x4096"},
    {"Rle4ClaimingAQuarterGigabyte", [] { return RleBomb(8192, 8192, 4); }, "8192x8192"},
    {"Rle8JustOverTheBudget", [] { return RleBomb(4096, 4097, 8); }, "64 MiB"},
    {"TruncatedPixels", [] { return Cut(TwoByOne(), 4); }, "not a bitmap"},
    {"TruncatedHeader",
     [] {
       fixture::Bytes bytes = TwoByOne();
       bytes.resize(30);  // in the middle of the info header
       return bytes;
     },
     "not a bitmap"},
    {"HugeWidth", [] { return WithField(TwoByOne(), fixture::kWidthField, 0x7FFFFFFF); },
     "not a bitmap"},
    {"NegativeWidth", [] { return WithField(TwoByOne(), fixture::kWidthField, 0xFFFFFFFE); },
     "not a bitmap"},
    {"MostNegativeHeight", [] { return WithField(TwoByOne(), fixture::kHeightField, 0x80000000); },
     "not a bitmap"},
};

class HostileBmpTest : public testing::TestWithParam<HostileBmpCase> {};

// Each loads as a missing sheet, costs no more than the file, and says why in one line.
TEST_P(HostileBmpTest, LoadsAsMissingWithinTheBound) {
  const HostileBmpCase& c = GetParam();
  fixture::TempCurrentDir dir;
  dir.Write("bitmap/sheet.bmp", c.make());
  const long before = PeakResidentKb();
  posix::SetDiagnostics(true);
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadImageA(nullptr, "bitmap\\sheet.bmp", IMAGE_BITMAP, 0, 0, kFlags), nullptr);
  const std::string err = testing::internal::GetCapturedStderr();
  posix::SetDiagnostics(false);
  EXPECT_LT(PeakResidentKb() - before, 4096) << "KiB of peak memory the load took";
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("cannot load bitmap/sheet.bmp"), std::string::npos) << err;
  EXPECT_NE(err.find(c.reason), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(LoadImage, HostileBmpTest, testing::ValuesIn(kHostileBmps),
                         support::CaseName());

TEST(LoadImageTest, FifoInASheetsPlaceDoesNotBlock) {
  fixture::TempCurrentDir dir;
  std::filesystem::create_directories("bitmap");
  ASSERT_EQ(mkfifo("bitmap/tip.bmp", 0644), 0);
  EXPECT_EQ(LoadImageA(nullptr, "bitmap\\tip.bmp", IMAGE_BITMAP, 0, 0, kFlags), nullptr);
  EXPECT_EQ(LoadImageA(nullptr, "/dev/zero", IMAGE_BITMAP, 0, 0, kFlags), nullptr);
}

// The budget is shared by every bitmap alive: one that fits alone is refused while others
// hold the rest, and fits again once they are deleted. An asked size counts as well.
TEST(LoadImageTest, AllLoadedBitmapsShareOneBudget) {
  fixture::TempCurrentDir dir;
  // A quarter of the budget each, as decoded pixels; RLE keeps the files small.
  dir.Write("quarter.bmp", RleBomb(2048, 2048, 8));
  std::vector<HBITMAP> held;
  posix::SetDiagnostics(true);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 4; ++i) {
    auto bitmap =
        static_cast<HBITMAP>(LoadImageA(nullptr, "quarter.bmp", IMAGE_BITMAP, 0, 0, kFlags));
    if (bitmap != nullptr) held.push_back(bitmap);
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(held.size(), 3u) << "the fourth, with its file, would pass the budget";
  EXPECT_NE(err.find("2048x2048"), std::string::npos) << err;
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadImageA(nullptr, "good.bmp", IMAGE_BITMAP, 2048, 2048, kFlags), nullptr);
  testing::internal::GetCapturedStderr();
  posix::SetDiagnostics(false);
  for (HBITMAP bitmap : held) EXPECT_TRUE(DeleteObject(bitmap));
  auto again = static_cast<HBITMAP>(LoadImageA(nullptr, "quarter.bmp", IMAGE_BITMAP, 0, 0, kFlags));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->width, 2048);
  EXPECT_TRUE(DeleteObject(again));
}

}  // namespace
