// The software platform's per-frame work: the blits and texts a frame of the game makes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "platform/platform.h"
#include "platform/raster/raster.h"

namespace {

using namespace plat;

// Times the platform's drawing calls with Google Benchmark, first singly and then combined into
// whole frames. A Surface owns a memory DC with its bitmap selected, and its destructor deletes
// the DC first because a bitmap cannot be deleted while selected. Surfaces and fonts are made
// before each state loop, so only the drawing inside it is timed. PlayFrames serves the last two
// benchmarks, which differ only in the redraw switch they pass it.
struct Surface {
  HDC dc;
  HBITMAP bitmap;
  Surface(int w, int h) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, w, h);
    SelectObject(dc, bitmap);
  }
  ~Surface() {
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

void BM_FrameCopy(benchmark::State& state) {
  Surface back(678, 416), window(678, 416);
  for (auto _ : state) BitBlt(window.dc, 0, 0, 678, 416, back.dc, 0, 0, SRCCOPY);
  // One copy counts as 678 * 416 * 4 = 1,128,192 bytes, at four bytes a pixel.
  state.SetBytesProcessed(state.iterations() * 678 * 416 * 4);
}
BENCHMARK(BM_FrameCopy);

void BM_MaskedPair80(benchmark::State& state) {
  Surface back(678, 416), sheet(160, 80);
  for (auto _ : state) {
    // The order matters: SRCAND clears the pixels the mask leaves unset, then SRCPAINT ORs the
    // picture into them. Swapped, the mask would cut into the picture just drawn.
    BitBlt(back.dc, 128, 128, 80, 80, sheet.dc, 80, 0, SRCAND);
    BitBlt(back.dc, 128, 128, 80, 80, sheet.dc, 0, 0, SRCPAINT);
  }
}
BENCHMARK(BM_MaskedPair80);

void BM_Digit(benchmark::State& state) {
  Surface back(678, 416), sheet(120, 123);
  for (auto _ : state) {
    BitBlt(back.dc, 455, 101, 12, 14, sheet.dc, 36, 8, SRCAND);
    // Here the picture lies below its mask in the sheet, at row 8 + 14 = 22, not beside it.
    BitBlt(back.dc, 455, 101, 12, 14, sheet.dc, 36, 22, SRCPAINT);
  }
}
BENCHMARK(BM_Digit);

HFONT GameFont() {
  return CreateFontA(18, 0, 0, 0, FW_MEDIUM, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, PROOF_QUALITY,
                     FF_MODERN, "MS P\x83\x53\x83\x56\x83\x62\x83\x4E");
}

void BM_TextOut(benchmark::State& state) {
  Surface back(678, 416);
  HFONT font = GameFont();
  SelectObject(back.dc, font);
  SetBkMode(back.dc, TRANSPARENT);
  SetTextColor(back.dc, RGB(0, 200, 255));
  // The literal is split because a hex escape takes in every hex digit after it, so "\x40123"
  // would be read as one character.
  const char text[] =
      "\x81\x40\x81\x40\x81\x40\x81\x40"
      "123\x95\x62";  // "　　　　123秒"
  int length = static_cast<int>(std::strlen(text));
  for (auto _ : state) TextOutA(back.dc, 400, 360, text, length);
  // A stock object takes the font's place in the DC, so the font is no longer selected when it is
  // deleted.
  SelectObject(back.dc, GetStockObject(13));
  DeleteObject(font);
}
BENCHMARK(BM_TextOut);

plat::LRESULT QuietProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

HWND BenchWindow() {
  // The class outlives each window, and this function runs again for every PlayFrames call, so
  // registration happens once per process.
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = QuietProc;
    wc.lpszClassName = "BenchCls";
    RegisterClassExA(&wc);
    registered = true;
  }
  return CreateWindowExA(0, "BenchCls", "bench", 0, 0, 0, 678, 416, nullptr, nullptr, nullptr,
                         nullptr);
}

// A play frame as the game draws it: background, frame, fifteen tiles, the blinking cursor, the
// walking mascot and its icon, the watcher, texts, and the copy into the window. Run once with
// the full redraw and once drawing only what changed, both over the same frames.
void PlayFrames(benchmark::State& state, bool fullRedraw) {
  raster::SetFullRedraw(fullRedraw);
  HWND window = BenchWindow();
  Surface back(678, 416), background(678, 416), frame(336, 336), tiles(1280, 80), cursor(160, 80),
      walker(48, 384), icons(160, 60);
  HFONT font = GameFont();
  SelectObject(back.dc, font);
  SetBkMode(back.dc, TRANSPARENT);
  const char* const texts[] = {"***\x8C\x6F\x89\xDF\x8E\x9E\x8A\xD4***",
                               "\x81\x40\x81\x40\x81\x40\x81\x40"
                               "42\x95\x62"};
  std::uint32_t count = 0;
  for (auto _ : state) {
    ++count;
    BitBlt(back.dc, 0, 0, 678, 416, background.dc, 0, 0, SRCCOPY);
    BitBlt(back.dc, 40, 40, 336, 336, frame.dc, 0, 0, SRCCOPY);
    for (int t = 0; t < 15; ++t) {
      // Tile t goes to column t % 4 and row t / 4: t = 14 lands at x 208, y 288, and the sixteenth
      // cell stays uncovered.
      BitBlt(back.dc, 48 + 80 * (t % 4), 48 + 80 * (t / 4), 80, 80, tiles.dc, 80 * t, 0, SRCCOPY);
    }
    if (count % 40 < 30) {
      BitBlt(back.dc, 128, 128, 80, 80, cursor.dc, 80, 0, SRCAND);
      BitBlt(back.dc, 128, 128, 80, 80, cursor.dc, 0, 0, SRCPAINT);
    }
    // The walker moves 2 pixels a frame from 380 to 568 and then jumps back. Its right edge
    // reaches 616 at most, short of the watcher at 620.
    const int walkerX = 380 + static_cast<int>(count % 95) * 2;
    BitBlt(back.dc, walkerX, 20, 48, 48, walker.dc, 0, count % 40 < 20 ? 0 : 48, SRCCOPY);
    BitBlt(back.dc, 620, 20, 48, 48, walker.dc, 0, 96, SRCCOPY);
    BitBlt(back.dc, walkerX - 10, 0, 20, 20, icons.dc, 0, 0, SRCCOPY);
    for (int i = 0; i < 2; ++i) {
      TextOutA(back.dc, 428, 100 + 20 * i, texts[i], static_cast<int>(std::strlen(texts[i])));
    }
    HDC windowDc = GetDC(window);
    BitBlt(windowDc, 0, 0, 678, 416, back.dc, 0, 0, SRCCOPY);
    ReleaseDC(window, windowDc);
  }
  state.SetItemsProcessed(state.iterations());
  SelectObject(back.dc, GetStockObject(13));
  DeleteObject(font);
  DestroyWindow(window);
  // The switch outlives this call, so it is turned off again for whatever runs next.
  raster::SetFullRedraw(false);
}

void BM_PlayFrameFullRedraw(benchmark::State& state) { PlayFrames(state, true); }
BENCHMARK(BM_PlayFrameFullRedraw);

void BM_PlayFrameWhatChanged(benchmark::State& state) { PlayFrames(state, false); }
BENCHMARK(BM_PlayFrameWhatChanged);

}  // namespace
