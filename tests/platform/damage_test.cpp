// Drawing only what changed gives the full redraw's pictures: frames of blits and texts, each
// case breaking one of the frame record's assumptions, run both ways and compared after every
// frame; and an unchanged frame changes nothing on screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/raster/objects.h"
#include "platform/raster/raster.h"
#include "tests/platform/fake_backend.h"
#include "tests/support/case_name.h"

namespace {

using support::PrintTo;

using namespace plat;

// Runs each scripted sequence of six frames twice, first with full redraw switched on and then
// with it off, and expects the same window pixels after every frame. A case draws through a Stage,
// whose sheets are filled by a fixed formula, so both runs start from equal pixels. Pictures makes
// one Stage per run and keeps a copy of the fake backend's window buffer after each frame. A
// second suite reads the changed area that the backend logged for each present. The redraw switch,
// the current window and the log are global, so they must be put back between runs and tests.
constexpr int kW = 96;
constexpr int kH = 64;
constexpr int kFrames = 6;

LRESULT QuietProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Returns a DC with a new w x h bitmap selected; the caller deletes both. Pixels depend only on
// seed and index, cut to 24 bits: with seed 0, pixel 0 is 0 and pixel 1 is 40503.
HDC MemoryDc(int w, int h, std::uint32_t seed, HBITMAP* bitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  *bitmap = CreateCompatibleBitmap(dc, w, h);
  SelectObject(dc, *bitmap);
  for (int i = 0; i < w * h; ++i)
    (*bitmap)->pixels[i] = (seed * 2654435761u + i * 40503u) & 0xFFFFFF;
  return dc;
}

// The window, a back buffer and the sheets one run draws with; made fresh for each run.
struct Stage {
  HWND window = nullptr;
  HDC back = nullptr, background = nullptr, sprite = nullptr, scratch = nullptr, other = nullptr;
  HBITMAP backBitmap = nullptr, backgroundBitmap = nullptr, spriteBitmap = nullptr,
          scratchBitmap = nullptr, otherBitmap = nullptr, spareBitmap = nullptr;
  HFONT font = nullptr;

  Stage() {
    window = CreateWindowExA(0, "DamageCls", "Kobanza", WS_OVERLAPPED, 0, 0, kW, kH, nullptr,
                             nullptr, nullptr, nullptr);
    back = MemoryDc(kW, kH, 0, &backBitmap);
    background = MemoryDc(kW, kH, 1, &backgroundBitmap);
    sprite = MemoryDc(32, 16, 2, &spriteBitmap);
    scratch = MemoryDc(24, 24, 3, &scratchBitmap);
    other = MemoryDc(kW, kH, 4, &otherBitmap);
    // The spare bitmap outlives the DC it was filled through, so that a case can later select it
    // into scratch.
    HDC spare = MemoryDc(24, 24, 5, &spareBitmap);
    DeleteDC(spare);
    font = CreateFontA(18, 0, 0, 0, FW_MEDIUM, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, PROOF_QUALITY,
                       FF_MODERN, "MS P\x83\x53\x83\x56\x83\x62\x83\x4E");
    SelectObject(back, font);
    SetBkMode(back, TRANSPARENT);
    SetTextColor(back, RGB(0, 200, 255));
  }
  ~Stage() {
    // The DCs go first, so that neither the bitmaps nor the font are still selected when they are
    // deleted.
    for (HDC dc : {back, background, sprite, scratch, other}) DeleteDC(dc);
    for (HBITMAP b :
         {backBitmap, backgroundBitmap, spriteBitmap, scratchBitmap, otherBitmap, spareBitmap}) {
      DeleteObject(b);
    }
    DeleteObject(font);
    DestroyWindow(window);
  }
  // A copy would make two destructors delete the same handles.
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  void Cover() { BitBlt(back, 0, 0, kW, kH, background, 0, 0, SRCCOPY); }
  // ANDs in the sheet's right half (x 16 to 31) as a mask, then ORs the left half over it. The
  // order matters: an AND coming last would also cut into the sprite's own pixels.
  void Masked(int x, int y) {
    BitBlt(back, x, y, 16, 16, sprite, 16, 0, SRCAND);
    BitBlt(back, x, y, 16, 16, sprite, 0, 0, SRCPAINT);
  }
  void Text(int x, int y, const std::string& text) {
    TextOutA(back, x, y, text.data(), static_cast<int>(text.size()));
  }
  void Present() {
    HDC windowDc = GetDC(window);
    BitBlt(windowDc, 0, 0, kW, kH, back, 0, 0, SRCCOPY);
    ReleaseDC(window, windowDc);
  }
  // Reads what reached the window, not the back buffer, and returns a copy so that later frames
  // leave stored pictures alone.
  std::vector<std::uint32_t> Picture() const { return fake::WindowPicture().pixels; }
};

struct DamageCase {
  const char* name;
  // Draws frame f, the copy into the window included.
  std::function<void(Stage&, int f)> frame;
};

const DamageCase kCases[] = {
    {"MovingMaskedSprite",
     [](Stage& s, int f) {
       s.Cover();
       // Moves from x 0 in frame 0 to x 20 in frame 5, while the sprite at (60, 30) stays put.
       s.Masked(4 * f, 10);
       s.Masked(60, 30);
       s.Present();
     }},
    {"SourceWrittenBetweenFrames",
     [](Stage& s, int f) {
       s.Cover();
       BitBlt(s.back, 20, 20, 24, 24, s.scratch, 0, 0, SRCCOPY);
       s.Present();
       // Written after the present in frames 1, 3 and 5: the next frame repeats the same blit
       // call, but its source pixels have changed.
       if (f % 2 == 1) BitBlt(s.scratch, f, 2, 8, 8, s.sprite, 0, 0, SRCCOPY);
     }},
    {"SourceWrittenWithinTheFrame",
     [](Stage& s, int f) {
       s.Cover();
       BitBlt(s.back, 2, 2, 24, 24, s.scratch, 0, 0, SRCCOPY);
       // Falls between two reads of scratch, so the copies at (2, 2) and (40, 30) can differ
       // within one frame.
       BitBlt(s.scratch, 0, 0, 8, 8, s.sprite, f, 0, SRCPAINT);
       BitBlt(s.back, 40, 30, 24, 24, s.scratch, 0, 0, SRCCOPY);
       s.Present();
     }},
    {"SourceReplacedByAnotherBitmap",
     [](Stage& s, int f) {
       // Frames 0 to 2 read one bitmap and frames 3 to 5 another, through the same DC and with the
       // same blit arguments.
       SelectObject(s.scratch, f >= 3 ? s.spareBitmap : s.scratchBitmap);
       s.Cover();
       BitBlt(s.back, 30, 10, 24, 24, s.scratch, 0, 0, SRCCOPY);
       s.Present();
     }},
    {"BackBufferReadWithinTheFrame",
     [](Stage& s, int f) {
       s.Cover();
       s.Masked(f * 3, 0);
       // Takes the moving sprite out of the back buffer and brings it back at (50, 40), so that
       // area changes with pixels drawn earlier in the same frame.
       BitBlt(s.other, 0, 0, 40, 20, s.back, 0, 0, SRCCOPY);
       BitBlt(s.back, 50, 40, 40, 20, s.other, 0, 0, SRCCOPY);
       s.Present();
     }},
    {"BackBufferCopiedOntoItself",
     [](Stage& s, int f) {
       s.Cover();
       s.Masked(f, 4);
       // Source (2, 3) to (42, 33) and target (8, 8) to (48, 38) overlap.
       BitBlt(s.back, 8, 8, 40, 30, s.back, 2, 3, SRCCOPY);
       s.Present();
     }},
    {"NoCoveringCopyLeavesTrails",
     [](Stage& s, int f) {
       // Nothing wipes the back buffer, so the sprites drawn at x 0, 10, 20 and on add up.
       s.Masked(10 * f, 5 + f);
       s.Present();
     }},
    {"CoverMissingInOneFrame",
     [](Stage& s, int f) {
       // Frame 2 draws at x 10 over what frame 1 left, its sprite at x 5 included.
       if (f != 2) s.Cover();
       s.Masked(5 * f, 20);
       s.Present();
     }},
    {"EmptyFrameInBetween",
     [](Stage& s, int f) {
       // Frames 1 and 4 only present, so the pictures of frames 0 and 3 have to stay.
       if (f != 1 && f != 4) {
         s.Cover();
         s.Masked(3 * f, 3 * f);
       }
       s.Present();
     }},
    {"WindowDrawnOverAndInvalidated",
     [](Stage& s, int f) {
       s.Cover();
       s.Masked(20, 20);
       s.Present();
       // Goes straight into the window, past the back buffer. Frame 2 repeats frame 1's drawing
       // exactly and still has to restore this area.
       if (f == 1) BitBlt(GetDC(s.window), 5, 5, 16, 16, s.sprite, 0, 0, SRCCOPY);
       if (f == 3) raster::InvalidateWindow(s.window);
     }},
    {"MoreCallsThanTheRecordHolds",
     [](Stage& s, int f) {
       s.Cover();
       // Spreads 2 x 2 blits over the buffer: in frame 0, i = 20 lands at x 140 % 96 = 44, y 60.
       // Some start at x 95 or y 63 and hang over the edge by one pixel.
       for (int i = 0; i < 700; ++i)
         BitBlt(s.back, (i * 7 + f) % kW, (i * 3) % kH, 2, 2, s.sprite, i % 16, 0, SRCPAINT);
       s.Present();
     }},
    {"TextsChangeAndStay",
     [](Stage& s, int f) {
       s.Cover();
       // Integer division changes this text only in frames 2 and 4.
       s.Text(2, 2, "time " + std::to_string(f / 2));
       s.Text(2, 30, "\x8E\x9E\x8A\xD4");  // 時間
       // The text and its place stay the same, but frame 4 also paints its background. The mode
       // belongs to the DC, so it is set back before the next frame.
       SetBkMode(s.back, f == 4 ? OPAQUE : TRANSPARENT);
       s.Text(40, 40, "ok");
       SetBkMode(s.back, TRANSPARENT);
       s.Present();
     }},
    {"PartOfTheBackBufferCopied",
     [](Stage& s, int f) {
       s.Cover();
       s.Masked(f * 4, 8);
       HDC windowDc = GetDC(s.window);
       // Source and target shift differently: frame 4 copies from x 1 to x 4.
       BitBlt(windowDc, f, 0, 50, 40, s.back, f % 3, 0, SRCCOPY);
       ReleaseDC(s.window, windowDc);
     }},
};

std::vector<std::vector<std::uint32_t>> Pictures(const DamageCase& c, bool fullRedraw) {
  raster::SetFullRedraw(fullRedraw);
  std::vector<std::vector<std::uint32_t>> pictures;
  {
    // The inner block ends the Stage while the mode under test is still set.
    Stage stage;
    for (int f = 0; f < kFrames; ++f) {
      c.frame(stage, f);
      pictures.push_back(stage.Picture());
    }
  }
  raster::SetFullRedraw(false);
  return pictures;
}

class DamageTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = QuietProc;
    wc.lpszClassName = "DamageCls";
    RegisterClassExA(&wc);
  }
  void SetUp() override {
    // Destroyed before the reset, so that whatever this logs is cleared too.
    if (raster::CurrentWindow() != nullptr) DestroyWindow(raster::CurrentWindow());
    fake::Reset();
  }
};

TEST_P(DamageTest, SamePictureAsTheFullRedrawAfterEveryFrame) {
  const auto expected = Pictures(GetParam(), true);
  const auto actual = Pictures(GetParam(), false);
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t f = 0; f < expected.size(); ++f) {
    // A count keeps a failure to one number per frame instead of 96 x 64 = 6144 pixel values.
    int differing = 0;
    for (std::size_t i = 0; i < expected[f].size(); ++i)
      differing += actual[f][i] != expected[f][i];
    EXPECT_EQ(differing, 0) << "frame " << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, DamageTest, ::testing::ValuesIn(kCases), support::CaseName());

class WindowDamageTest : public DamageTest {};

// What the window reports as changed after each of five frames.
std::vector<std::int64_t> ChangedAreas(const std::function<void(Stage&, int)>& frame) {
  std::vector<std::int64_t> areas;
  Stage stage;
  for (int f = 0; f < 5; ++f) {
    frame(stage, f);
    const auto& frames = fake::Log().frames;
    // -1 marks a frame without any present, as opposed to 0 for a present that changed nothing.
    // Clearing the list afterwards keeps an old entry from being read again.
    areas.push_back(frames.empty() ? -1 : frames.back().changedArea);
    fake::Log().frames.clear();
  }
  return areas;
}

TEST_F(WindowDamageTest, OnlyWhatMovedIsCopiedAndAStillFrameChangesNothing) {
  // The first frame and the first recorded one are whole; then the sprite moves 4 px in frames
  // 2 and 4 only: old and new place, 20 x 16 each time.
  const auto areas = ChangedAreas([](Stage& s, int f) {
    s.Cover();
    s.Masked(f < 2 ? 0 : f < 4 ? 4 : 8, 10);
    s.Present();
  });
  EXPECT_EQ(areas, (std::vector<std::int64_t>{kW * kH, kW * kH, 20 * 16, 0, 20 * 16}));
}

TEST_F(WindowDamageTest, TheReferencePathCopiesEveryFrameWhole) {
  raster::SetFullRedraw(true);
  const auto areas = ChangedAreas([](Stage& s, int) {
    s.Cover();
    s.Present();
  });
  raster::SetFullRedraw(false);
  // Every frame draws the same picture, yet all five report the full 6144 pixels.
  EXPECT_EQ(areas, (std::vector<std::int64_t>(5, kW * kH)));
}

}  // namespace
