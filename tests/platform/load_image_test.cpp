// LoadImageA from the current directory: backslash paths, the bitmap's own size, a missing file
// leaving the DC with its default bitmap, and the path as the draw log's surface name.
#include <gtest/gtest.h>

#include "platform/raster/bmp_encode.h"
#include "platform/raster/raster.h"
#include "tests/platform/bmp_builder.h"
#include "tests/platform/gdi_fixture.h"
#include "tests/platform/temp_dir.h"

namespace {

using namespace plat;

constexpr UINT kFlags = LR_LOADFROMFILE | LR_CREATEDIBSECTION;

fixture::Bytes TwoByOne() {
  const std::uint32_t pixels[] = {0x00FF0000, 0x000000FF};
  return core::EncodeBmp24(2, 1, pixels);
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
  core::DrawLog().clear();
  core::SetDrawLogEnabled(true);
  ASSERT_TRUE(BitBlt(back.dc, 1, 0, 2, 1, sheet, 0, 0, SRCCOPY));
  core::SetDrawLogEnabled(false);
  EXPECT_EQ(core::DrawLog(),
            std::vector<std::string>{"blit back 1 0 2 1 bitmap\\tip.bmp 0 0 SRCCOPY"});
  core::DrawLog().clear();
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

}  // namespace
