// Fonts and TextOutA: the Japanese fallback, coverage, placement of the text cell, clipping,
// the colour, the background modes, and the draw log's UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/posix/posix.h"
#include "platform/raster/raster.h"
#include "tests/platform/gdi_fixture.h"
#include "tests/support/case_name.h"

namespace {

using support::PrintTo;

using fixture::Canvas;
using namespace plat;

const char kGameFace[] = "MS P\x83\x53\x83\x56\x83\x62\x83\x4E";      // MS Pゴシック
const char kUmeFace[] = "\x94\x7EP\x83\x53\x83\x56\x83\x62\x83\x4E";  // 梅Pゴシック
constexpr char kIpaFile[] = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
constexpr char kUmeFile[] = "/usr/share/fonts/truetype/horai-umefont/ume-pgo4.ttf";
constexpr char kDejaVuFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char kQuitText[] = "\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48";
const std::string kQuitUtf8 = "終了しますか？";

HFONT GameFont(int height = 18) {
  return CreateFontA(height, 0, 0, 0, FW_MEDIUM, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_MODERN, kGameFace);
}

// A canvas with the game's text settings selected.
struct TextCanvas : Canvas {
  HFONT font = GameFont();
  TextCanvas(int w, int h, std::uint32_t fill, COLORREF color = RGB(0, 200, 255))
      : Canvas(w, h, fill) {
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
  }
  ~TextCanvas() {
    SelectObject(dc, GetStockObject(13));
    DeleteObject(font);
  }
  bool Draw(int x, int y, const char* text) {
    return TextOutA(dc, x, y, text, static_cast<int>(std::string(text).size()));
  }
};

struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, full = 0, partial = 0;
};

Ink InkOf(Canvas& c, std::uint32_t background, std::uint32_t color) {
  Ink ink;
  for (int y = 0; y < c.bitmap->height; ++y) {
    for (int x = 0; x < c.bitmap->width; ++x) {
      std::uint32_t p = c.At(x, y);
      if (p == background) continue;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
      (p == color ? ink.full : ink.partial)++;
    }
  }
  return ink;
}

TEST(FontTest, GameFaceFallsBackToTheMeasuredGothic) {
  std::string file = posix::ResolveFontFile(kGameFace);
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file, posix::ResolveFontFile(kUmeFace));
  EXPECT_TRUE(raster::FaceCovers(file, kQuitUtf8 + "ゲーム　：（）Ａ秒位Kobanza 0123456789"));
  // An installed face that shows Japanese is taken as asked.
  EXPECT_EQ(posix::ResolveFontFile("IPAPGothic"), kIpaFile);
  // A Latin face, and a name fontconfig would stand another face in for, are replaced.
  EXPECT_EQ(posix::ResolveFontFile("DejaVu Sans"), file);
  EXPECT_EQ(posix::ResolveFontFile("No Such Face"), file);
  EXPECT_EQ(posix::ResolveFontFile(""), file);
}

// For other languages (a font asked for with another charset) any face that shows Latin is
// taken as asked, and one that is not installed falls back to the measured condensed face.
TEST(FontTest, LatinFaceFallsBackToTheMeasuredCondensedSans) {
  const std::string condensed = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
  EXPECT_EQ(posix::ResolveFontFile("Segoe UI", false), condensed);
  EXPECT_EQ(posix::ResolveFontFile("", false), condensed);
  EXPECT_EQ(posix::ResolveFontFile("DejaVu Sans", false),
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  EXPECT_EQ(posix::ResolveFontFile(kUmeFace, false), posix::ResolveFontFile(kUmeFace));
  // The Japanese lookup of the same name is its own.
  EXPECT_EQ(posix::ResolveFontFile("DejaVu Sans"), posix::ResolveFontFile(kGameFace));
}

// Expected cells worked out from each face's own metrics (units per em; the OS/2 table's
// Windows ascent and descent): a positive height is the cell, so the em is height * em /
// (ascent + descent); a negative one is the em; 0 is an em of 16.
struct HeightCase {
  const char* name;
  const char* file;
  int height;
  long em64;
  int ascent;
  int descent;
};

constexpr HeightCase kHeightCases[] = {
    // 2048 units, 1802 + 401: an em of 16.73 pixels for a cell of 18.
    {"IpaCell18", kIpaFile, 18, 1071, 15, 3},
    {"IpaEm18", kIpaFile, -18, 1152, 16, 4},
    {"IpaDefault", kIpaFile, 0, 1024, 14, 3},
    // 4096 units, 3520 + 576: the cell is the em, so both signs agree.
    {"UmeCell18", kUmeFile, 18, 1152, 15, 3},
    {"UmeEm18", kUmeFile, -18, 1152, 15, 3},
    // 2048 units, 1901 + 483.
    {"DejaVuCell18", kDejaVuFile, 18, 990, 14, 4},
    {"DejaVuEm12", kDejaVuFile, -12, 768, 11, 3},
    // Absurd heights are drawn at an em of 1024 pixels, not allocated as asked.
    {"IpaHugeEm", kIpaFile, -2147483647 - 1, 1024 * 64, 901, 201},
    {"IpaHugeCell", kIpaFile, 2147483647, 1024 * 64, 901, 201},
};

class FontHeightTest : public testing::TestWithParam<HeightCase> {};

TEST_P(FontHeightTest, SizesTheCellAsGdiDoes) {
  const HeightCase& c = GetParam();
  raster::FontCell cell = raster::CellOf(c.file, c.height);
  EXPECT_EQ(cell.em64, c.em64);
  EXPECT_EQ(cell.ascent, c.ascent);
  EXPECT_EQ(cell.descent, c.descent);
}

INSTANTIATE_TEST_SUITE_P(Faces, FontHeightTest, testing::ValuesIn(kHeightCases),
                         support::CaseName());

// What a player sees of the rule: an opaque text fills exactly its cell, and a full-width
// space advances by the em.
TEST(FontCellTest, TextOutDrawsInTheCellOfTheHeight) {
  struct Case {
    int height;
    int cellRows;
    int spaceAdvance;  // U+3000 is one em, 2048 units
  };
  for (Case c : {Case{18, 18, 17}, Case{-18, 20, 18}}) {
    HFONT font =
        CreateFontA(c.height, 0, 0, 0, FW_MEDIUM, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_MODERN, "IPAPGothic");
    Canvas canvas(60, 40, 0x00FF0000);
    SelectObject(canvas.dc, font);
    SetBkMode(canvas.dc, OPAQUE);
    ASSERT_TRUE(TextOutA(canvas.dc, 5, 4, "\x81\x40", 2));  // "　" draws nothing but its cell
    Ink fill = InkOf(canvas, 0x00FF0000, 0x00FFFFFF);
    EXPECT_EQ(fill.top, 4) << c.height;
    EXPECT_EQ(fill.bottom - fill.top + 1, c.cellRows) << c.height;
    EXPECT_EQ(fill.right - fill.left + 1, c.spaceAdvance) << c.height;
    EXPECT_EQ(raster::MeasureUtf8("　", kIpaFile, c.height), c.spaceAdvance);
    SelectObject(canvas.dc, GetStockObject(13));
    DeleteObject(font);
  }
}

TEST(FontTest, CoverageIsCheckedPerCharacter) {
  std::string dejaVu = kDejaVuFile;
  EXPECT_TRUE(raster::FaceCovers(dejaVu, "Kobanza 42"));
  EXPECT_FALSE(raster::FaceCovers(dejaVu, "Kobanza あ"));
  EXPECT_FALSE(raster::FaceCovers("/no/such/font.ttf", "a"));
}

TEST(TextOutTest, DrawsInTheTextColourInsideTheCell) {
  TextCanvas canvas(200, 60, 0);
  ASSERT_TRUE(canvas.Draw(10, 20, kQuitText));
  Ink ink = InkOf(canvas, 0, 0x0000C8FF);  // RGB(0, 200, 255) as a pixel
  EXPECT_GT(ink.full, 20);
  EXPECT_GT(ink.partial, 20);  // anti-aliased edges
  EXPECT_GE(ink.left, 10);
  EXPECT_GE(ink.top, 20);
  EXPECT_LE(ink.bottom, 20 + 18 + 4);
  // Seven full-width characters at an 18-pixel em.
  EXPECT_GE(ink.right - ink.left, 6 * 18 - 8);
  EXPECT_LE(ink.right - ink.left, 7 * 18);
}

TEST(TextOutTest, PositionIsTheTopLeftOfTheCell) {
  TextCanvas a(120, 60, 0), b(120, 60, 0);
  ASSERT_TRUE(a.Draw(4, 3, "Ag"));
  ASSERT_TRUE(b.Draw(11, 8, "Ag"));
  for (int y = 0; y + 5 < 60; ++y)
    for (int x = 0; x + 7 < 120; ++x) ASSERT_EQ(a.At(x, y), b.At(x + 7, y + 5)) << x << "," << y;
  Ink ink = InkOf(a, 0, 0x0000C8FF);
  EXPECT_LE(ink.top, 3 + 6);  // the capital's top is near the cell's top
}

TEST(TextOutTest, ClippedTextMatchesTheVisiblePartOfUnclippedText) {
  TextCanvas whole(100, 40, 0), clipped(20, 12, 0);
  ASSERT_TRUE(whole.Draw(10, 10, kQuitText));
  ASSERT_TRUE(clipped.Draw(-12, -6, kQuitText));  // shows whole's (22..41, 16..27)
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(clipped.At(x, y), whole.At(x + 22, y + 16));
  TextCanvas edge(30, 10, 0);
  EXPECT_TRUE(edge.Draw(25, 5, kQuitText));
  EXPECT_TRUE(edge.Draw(-1000, -1000, kQuitText));
  EXPECT_TRUE(edge.Draw(2000000000, 2000000000, kQuitText));
}

TEST(TextOutTest, TransparentBlendsAndOpaqueFillsWithWhite) {
  TextCanvas transparent(60, 30, 0x00FF0000, RGB(0, 0, 0));
  ASSERT_TRUE(transparent.Draw(0, 0, "\x82\xA0"));  // あ
  Ink ink = InkOf(transparent, 0x00FF0000, 0);
  ASSERT_GT(ink.partial, 0);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) {
      std::uint32_t p = transparent.At(x, y);
      EXPECT_EQ(p & 0x0000FFFF, 0u);  // only red fades: a blend of red and black
    }

  TextCanvas opaque(60, 30, 0x00FF0000, RGB(0, 0, 0));
  SetBkMode(opaque.dc, OPAQUE);
  ASSERT_TRUE(opaque.Draw(0, 0, "\x82\xA0"));
  EXPECT_EQ(opaque.At(0, 0), 0x00FFFFFFu);
  EXPECT_EQ(opaque.At(59, 29), 0x00FF0000u);
}

TEST(TextOutTest, DrawUtf8MatchesTextOutForTheSameText) {
  TextCanvas canvas(160, 30, 0);
  ASSERT_TRUE(canvas.Draw(3, 2, kQuitText));
  std::vector<std::uint32_t> direct(160 * 30, 0);
  std::string file = posix::ResolveFontFile(kGameFace);
  int advance = raster::DrawUtf8(direct.data(), 160, 30, 3, 2, kQuitUtf8, file, 18, 0x0000C8FF);
  EXPECT_EQ(direct, canvas.Pixels());
  EXPECT_EQ(advance, raster::MeasureUtf8(kQuitUtf8, file, 18));
  EXPECT_GT(advance, 6 * 18);
  EXPECT_EQ(raster::MeasureUtf8("", file, 18), 0);
}

TEST(TextOutTest, DrawLogHoldsTheTextAsUtf8WithSpaces) {
  TextCanvas canvas(10, 10, 0);
  raster::DrawLog().clear();
  raster::SetDrawLogEnabled(true);
  canvas.Draw(408, 70, kQuitText);
  canvas.Draw(-1, 2,
              "\x81\x40\x81\x40"
              "12\x95\x62");  // "　　12秒"
  canvas.Draw(0, 0, "a  b ");
  canvas.Draw(5, 5, "\xA0\x80z");  // bytes CP932 has no character for
  TextOutA(canvas.dc, 1, 1, "abc", 0);
  raster::SetDrawLogEnabled(false);
  EXPECT_EQ(raster::DrawLog(), (std::vector<std::string>{
                                   "text back 408 70 " + kQuitUtf8,
                                   "text back -1 2 　　12秒",
                                   "text back 0 0 a  b ",
                                   "text back 5 5 \uFFFD\uFFFDz",
                                   "text back 1 1 ",
                               }));
  raster::DrawLog().clear();
  EXPECT_FALSE(TextOutA(nullptr, 0, 0, "a", 1));
  EXPECT_FALSE(TextOutA(canvas.dc, 0, 0, nullptr, 3));
  EXPECT_FALSE(TextOutA(canvas.dc, 0, 0, "a", -1));
}

TEST(TextCodecTest, Cp932ToUtf8ReplacesWhatItCannotRead) {
  EXPECT_EQ(posix::Cp932ToUtf8(kQuitText, 14), kQuitUtf8);
  EXPECT_EQ(posix::Cp932ToUtf8("a\x82", 2), "a\uFFFD");  // cut inside a double-byte character
  EXPECT_EQ(posix::Cp932ToUtf8("\\~", 2), "\\~");
  EXPECT_EQ(posix::Cp932ToUtf8(nullptr, 5), "");
  std::string long932;
  std::string longUtf8;
  for (int i = 0; i < 700; ++i) long932 += "\x82\xA0", longUtf8 += "あ";
  EXPECT_EQ(posix::Cp932ToUtf8(long932.data(), static_cast<int>(long932.size())), longUtf8);
}

}  // namespace
