// The software platform's per-frame work: the blits and texts a frame of the game makes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/platform.h"

namespace {

using namespace plat;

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
  state.SetBytesProcessed(state.iterations() * 678 * 416 * 4);
}
BENCHMARK(BM_FrameCopy);

void BM_MaskedPair80(benchmark::State& state) {
  Surface back(678, 416), sheet(160, 80);
  for (auto _ : state) {
    BitBlt(back.dc, 128, 128, 80, 80, sheet.dc, 80, 0, SRCAND);
    BitBlt(back.dc, 128, 128, 80, 80, sheet.dc, 0, 0, SRCPAINT);
  }
}
BENCHMARK(BM_MaskedPair80);

void BM_Digit(benchmark::State& state) {
  Surface back(678, 416), sheet(120, 123);
  for (auto _ : state) {
    BitBlt(back.dc, 455, 101, 12, 14, sheet.dc, 36, 8, SRCAND);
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
  const char text[] =
      "\x81\x40\x81\x40\x81\x40\x81\x40"
      "123\x95\x62";  // "　　　　123秒"
  int length = static_cast<int>(std::strlen(text));
  for (auto _ : state) TextOutA(back.dc, 400, 360, text, length);
  SelectObject(back.dc, GetStockObject(13));
  DeleteObject(font);
}
BENCHMARK(BM_TextOut);

// A play frame: background, frame, fifteen tiles, cursor, two mascots with icons, a text, and
// the copy to the window.
void BM_PlayFrame(benchmark::State& state) {
  Surface back(678, 416), window(678, 416), background(678, 416), frame(336, 336), tiles(1280, 80),
      cursor(160, 80), walker(48, 384), icons(160, 60);
  HFONT font = GameFont();
  SelectObject(back.dc, font);
  SetBkMode(back.dc, TRANSPARENT);
  const char text[] =
      "\x81\x40\x81\x40\x81\x40\x81\x40"
      "42\x95\x62";
  int length = static_cast<int>(std::strlen(text));
  for (auto _ : state) {
    BitBlt(back.dc, 0, 0, 678, 416, background.dc, 0, 0, SRCCOPY);
    BitBlt(back.dc, 40, 40, 336, 336, frame.dc, 0, 0, SRCCOPY);
    for (int t = 0; t < 15; ++t) {
      BitBlt(back.dc, 48 + 80 * (t % 4), 48 + 80 * (t / 4), 80, 80, tiles.dc, 80 * t, 0, SRCCOPY);
    }
    BitBlt(back.dc, 128, 128, 80, 80, cursor.dc, 80, 0, SRCAND);
    BitBlt(back.dc, 128, 128, 80, 80, cursor.dc, 0, 0, SRCPAINT);
    BitBlt(back.dc, 450, 20, 48, 48, walker.dc, 0, 0, SRCCOPY);
    BitBlt(back.dc, 620, 20, 48, 48, walker.dc, 0, 48, SRCCOPY);
    BitBlt(back.dc, 464, 0, 20, 20, icons.dc, 0, 0, SRCCOPY);
    TextOutA(back.dc, 400, 360, text, length);
    BitBlt(window.dc, 0, 0, 678, 416, back.dc, 0, 0, SRCCOPY);
  }
  state.SetItemsProcessed(state.iterations());
  SelectObject(back.dc, GetStockObject(13));
  DeleteObject(font);
}
BENCHMARK(BM_PlayFrame);

}  // namespace
