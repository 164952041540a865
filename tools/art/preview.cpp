// kobanza-art-preview OUT_DIR: composes the title, play and clear screens from the sheets the
// way the scenes draw them, so the artwork can be judged before the game runs it.
#include <cstdio>
#include <string>

#include "tools/art/bmp_file.h"
#include "tools/art/lettering.h"
#include "tools/art/palette.h"
#include "tools/art/run_files.h"

namespace {

// Composes three sample screens from the sheets and writes each as a BMP file. main loads the
// fonts, fills this array and only then builds the screens, which just read it. Each screen starts
// black, gets the shared background from Base and is then layered with copied, masked and lettered
// parts at fixed positions. The index is the numeric SpriteSheet value.
Image sheets[kSheetCount];

void Copy(Image& screen, int sheet, int x, int y, int w, int h, int sx, int sy) {
  CopyRect(screen, x, y, sheets[sheet], sx, sy, w, h);
}

// SRCAND with the mask, then SRCPAINT with the image.
void Masked(Image& screen, int sheet, int x, int y, int w, int h, int mx, int my, int ix, int iy) {
  const Image& s = sheets[sheet];
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      if (!Inside(screen, x + i, y + j)) continue;
      Rgb d = PixelAt(screen, x + i, y + j);
      Rgb m = PixelAt(s, mx + i, my + j);
      Rgb p = PixelAt(s, ix + i, iy + j);
      // Where the mask is 0, p replaces the screen; where it is 255 and p is 0, the screen stays
      // as it was.
      d = Rgb{static_cast<std::uint8_t>((d.r & m.r) | p.r),
              static_cast<std::uint8_t>((d.g & m.g) | p.g),
              static_cast<std::uint8_t>((d.b & m.b) | p.b)};
      SetPixel(screen, x + i, y + j, d);
    }
  }
}

void Text(Image& screen, int x, int y, const char* utf8) {
  Coverage cov = RenderText(FaceGothic, 18, utf8, 0);
  // Subtracting the baseline puts every string's baseline at y + 15, however tall its glyphs are,
  // so lines with the same y match.
  PaintCoverage(screen, cov, x + 1, y + 15 - cov.baseline, kTextCyan);
}

void Digits(Image& screen, int x, int y, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    // A skipped character still takes up its 12 pixels, because the position depends on i.
    if (text[i] < '0' || text[i] > '9') continue;
    int d = text[i] - '0';
    Masked(screen, 4, x + 12 * static_cast<int>(i), y, 12, 14, 12 * d, 8, 12 * d, 22);
  }
}

void Base(Image& screen) {
  Copy(screen, 0, 0, 0, 678, 416, 0, 0);
  // 336 is the 320-pixel board with a border of 8 on each side, so the cells begin at 48.
  Copy(screen, 1, 40, 40, 336, 336, 0, 0);
}

Image Title() {
  Image s = MakeImage(678, 416, Rgb{0, 0, 0});
  Base(s);
  Copy(s, 9, 440, 24, 160, 40, 0, 20);
  Copy(s, 7, 380, 20, 48, 48, 0, 0);
  Copy(s, 8, 620, 20, 48, 48, 0, 0);
  // The pieces lie in one row of the sheet: t = 5 is read from x 400 and lands in column 1, row 1,
  // at (128, 128).
  for (int t = 0; t < 16; ++t) Copy(s, 2, 48 + 80 * (t % 4), 48 + 80 * (t / 4), 80, 80, 80 * t, 0);
  Text(s, 458, 100, "***遊び方***");
  Text(s, 428, 130, "矢印キー：移動");
  Text(s, 428, 150, "Ａボタン　：動かす");
  Text(s, 428, 170, "　　　　  　 （スタート）");
  Text(s, 428, 190, "ＥＳＣ　　  ：終了　");
  Text(s, 428, 230, "Ｄボタン　：Ranking初期化");
  Text(s, 428, 270, "←のように並べ直しなさい");
  return s;
}

Image Play() {
  Image s = MakeImage(678, 416, Rgb{0, 0, 0});
  Base(s);
  // One piece number per cell, row by row, with 15 for the gap. The gap at index 13 is column 1,
  // row 3, which is (128, 288), where the masked part is drawn below; move both together.
  const int board[16] = {4, 0, 2, 3, 1, 5, 6, 7, 8, 13, 9, 11, 12, 15, 10, 14};
  for (int i = 0; i < 16; ++i) {
    if (board[i] != 15) Copy(s, 2, 48 + 80 * (i % 4), 48 + 80 * (i / 4), 80, 80, 80 * board[i], 0);
  }
  Masked(s, 3, 128, 288, 80, 80, 80, 0, 0, 0);
  Copy(s, 7, 470, 20, 48, 48, 0, 288);
  Copy(s, 8, 620, 20, 48, 48, 0, 48);
  Copy(s, 9, 460, 0, 20, 20, 0, 0);
  Copy(s, 9, 610, 0, 20, 20, 60, 0);
  Text(s, 428, 100, "***経過時間***");
  Text(s, 428, 120, "　　　　42秒");
  Text(s, 428, 170, "Ｓボタン：タイトル");
  Text(s, 428, 190, "ＥＳＣ    ：終了　");
  return s;
}

Image Clear() {
  Image s = MakeImage(678, 416, Rgb{0, 0, 0});
  Base(s);
  Copy(s, 5, 48, 48, 320, 320, 0, 0);
  Copy(s, 7, 450, 10, 48, 48, 0, 48);
  Copy(s, 8, 580, 10, 48, 48, 0, 48);
  Copy(s, 9, 498, 0, 20, 20, 100, 0);
  Copy(s, 9, 628, 0, 20, 20, 100, 0);
  Copy(s, 4, 408, 70, 36, 13, 0, 97);
  Copy(s, 4, 455, 70, 40, 13, 0, 110);
  Copy(s, 4, 508, 70, 37, 13, 40, 109);
  Copy(s, 6, 428, 300, 200, 80, 0, 0);
  const char* dates[5] = {"2025/04/01 09:00:00", "2025/04/01 09:30:00", "2025/04/01 10:00:00",
                          "2025/04/01 10:30:00", "2025/04/01 11:00:00"};
  const char* secs[5] = {"042", "300", "420", "540", "720"};
  for (int r = 0; r < 5; ++r) {
    int y = 100 + 30 * r;
    Digits(s, 418, y, std::to_string(r + 1));
    Digits(s, 458, y, secs[r]);
    Text(s, 508, y, dates[r]);
  }
  Copy(s, 4, 418, 250, 18, 15, 72, 84);
  Copy(s, 4, 383, 101, 27, 13, 45, 84);
  Text(s, 418, 280, "Ａボタン：タイトル");
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kobanza-art-preview OUT_DIR\n");
    return 2;
  }
  std::string error;
  if (!LoadFonts(error)) {
    std::fprintf(stderr, "kobanza-art-preview: %s\n", error.c_str());
    return 1;
  }
  // Has to follow LoadFonts, since some sheets contain lettering.
  for (int i = 0; i < kSheetCount; ++i) sheets[i] = DrawSheet(static_cast<SpriteSheet>(i));
  std::string dir = argv[1];
  // The && stops at the first failed write: later screens are not even composed, and files already
  // written stay in place.
  bool ok = WriteFileBytes(dir + "/title.bmp", EncodeBmp(Title())) &&
            WriteFileBytes(dir + "/play.bmp", EncodeBmp(Play())) &&
            WriteFileBytes(dir + "/clear.bmp", EncodeBmp(Clear()));
  return ok ? 0 : 1;
}
