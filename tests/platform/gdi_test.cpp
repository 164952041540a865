// Selecting and deleting GDI objects, the settings of a DC, and the window DC's present.
#include <gtest/gtest.h>

#include "platform/raster/raster.h"
#include "tests/platform/fake_backend.h"
#include "tests/platform/gdi_fixture.h"

namespace {

using namespace plat;

// Exercises the life of GDI handles: what selecting returns, which handles are refused, and when a
// bitmap can be deleted. Most tests need only memory DCs; the last one registers a class, creates
// a window and follows one blit through the window DC to the fake backend. Objects are deselected,
// or their DC deleted, before DeleteObject, since a selected bitmap is kept.
TEST(GdiTest, SelectReturnsThePreviousObjectOfItsKind) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP first = CreateCompatibleBitmap(dc, 2, 2);
  HBITMAP second = CreateCompatibleBitmap(dc, 2, 2);
  HFONT font = CreateFontA(18, 0, 0, 0, FW_MEDIUM, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "x");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(font, nullptr);

  HGDIOBJ initial = SelectObject(dc, first);
  EXPECT_NE(initial, nullptr);  // the 1x1 default bitmap
  EXPECT_EQ(SelectObject(dc, second), first);
  HGDIOBJ initialFont = SelectObject(dc, font);
  EXPECT_NE(initialFont, nullptr);
  EXPECT_EQ(SelectObject(dc, initialFont), font);
  // Putting the initial bitmap back hands out second, so neither bitmap is selected when both are
  // deleted below.
  EXPECT_EQ(SelectObject(dc, initial), second);

  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(first));
  EXPECT_TRUE(DeleteObject(second));
  EXPECT_TRUE(DeleteObject(font));
}

TEST(GdiTest, NullOrForeignObjectsFailAndChangeNothing) {
  fixture::Canvas canvas(2, 2, 0x00123456);
  // The address of a local int stands for a handle that no Create call returned.
  int foreign = 0;
  EXPECT_EQ(SelectObject(canvas.dc, nullptr), nullptr);
  EXPECT_EQ(SelectObject(canvas.dc, reinterpret_cast<HGDIOBJ>(&foreign)), nullptr);
  EXPECT_EQ(SelectObject(nullptr, canvas.bitmap), nullptr);
  // After the refused selections the DC must still hold the bitmap it had.
  EXPECT_EQ(canvas.dc->bitmap, canvas.bitmap);
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(&foreign)));
  EXPECT_FALSE(DeleteDC(nullptr));
  EXPECT_EQ(CreateCompatibleDC(reinterpret_cast<HDC>(&foreign)), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(canvas.dc, 0, 5), nullptr);
  // This would be 10,000,000,000 pixels, more than a 32-bit count can hold.
  EXPECT_EQ(CreateCompatibleBitmap(canvas.dc, 100000, 100000), nullptr);
}

TEST(GdiTest, ABitmapLivesInOneDcAtATime) {
  HDC a = CreateCompatibleDC(nullptr);
  HDC b = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(a, 3, 3);
  ASSERT_NE(SelectObject(a, bitmap), nullptr);
  EXPECT_EQ(SelectObject(b, bitmap), nullptr);
  EXPECT_FALSE(DeleteObject(bitmap));  // still selected: kept
  // Deleting the DC releases its bitmap but does not destroy it, so b can take it next.
  ASSERT_TRUE(DeleteDC(a));
  EXPECT_NE(SelectObject(b, bitmap), nullptr);
  ASSERT_TRUE(DeleteDC(b));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(bitmap));  // gone: a stale handle is refused, not freed twice
}

TEST(GdiTest, StockObjectsSurviveDeletion) {
  HGDIOBJ white = GetStockObject(WHITE_BRUSH);
  ASSERT_NE(white, nullptr);
  // Deleting a stock object reports success yet leaves it in place: the same handle comes back and
  // can still be selected.
  EXPECT_TRUE(DeleteObject(white));
  EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_NE(SelectObject(dc, white), nullptr);
  DeleteDC(dc);
}

TEST(GdiTest, SettingsReturnTheirPreviousValue) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
  // 7 is neither TRANSPARENT nor OPAQUE, so the call fails with 0 instead of returning a previous
  // mode.
  EXPECT_EQ(SetBkMode(dc, 7), 0);
  EXPECT_EQ(SetTextColor(dc, RGB(0, 200, 255)), 0u);
  EXPECT_EQ(SetTextColor(dc, 0), RGB(0, 200, 255));
  EXPECT_EQ(SetBkMode(nullptr, OPAQUE), 0);
  DeleteDC(dc);
}

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(GdiTest, WindowDcPresentsWhatWasCopiedIntoIt) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = "GdiTestCls";
  ASSERT_NE(RegisterClassExA(&wc), 0);
  HWND window =
      CreateWindowExA(0, "GdiTestCls", "", 0, 0, 0, 4, 2, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  // Resetting after the window exists limits the backend's log to the calls made from here on.
  fake::Reset();
  fixture::Canvas back(4, 2, 0x00FFC800);
  HDC windowDc = GetDC(window);
  EXPECT_EQ(SelectObject(windowDc, back.bitmap), nullptr);  // a window DC keeps its surface
  // The draw log is shared between tests, so it is cleared before recording and again after the
  // check.
  raster::DrawLog().clear();
  raster::SetDrawLogEnabled(true);
  ASSERT_TRUE(BitBlt(windowDc, 0, 0, 4, 2, back.dc, 0, 0, SRCCOPY));
  raster::SetDrawLogEnabled(false);
  EXPECT_EQ(ReleaseDC(window, windowDc), 1);
  // One copy followed by the release must reach the backend as exactly one present.
  EXPECT_EQ(fake::Log().calls, std::vector<std::string>{"present"});
  EXPECT_EQ(raster::DrawLog(), std::vector<std::string>{"blit window 0 0 4 2 back 0 0 SRCCOPY"});
  raster::DrawLog().clear();
  // The 4x2 window gives 8 pixels, each with the canvas's fill value.
  EXPECT_EQ(fake::WindowPicture().pixels, std::vector<std::uint32_t>(8, 0x00FFC800u));
  DestroyWindow(window);
}

}  // namespace
