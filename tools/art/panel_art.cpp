// Lettering and small symbols for the panel. Everything opaque here is painted over the
// panel's own colour, so it sits seamlessly where the game puts it.
#include "tools/art/panel_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "scenes/sheet_regions.h"
#include "texts/texts.h"
#include "tools/art/lettering.h"
#include "tools/art/palette.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Masked digits: the shape is every pixel the outlined glyph touches; its partial pixels are
// pre-blended over the panel, the only place digits are drawn.
void DrawDigit(Image& img, int d) {
  // The 2 pixels of padding hold the 1.2-pixel outline, and using one offset for both masks relies
  // on Dilate keeping the box size.
  Coverage fill = RenderText(FaceSansBold, 15, std::string(1, static_cast<char>('0' + d)), 2);
  Coverage edge = Dilate(fill, 1.2f);
  int ox = (kDigitWidth - fill.width) / 2;
  int oy = (kDigitHeight - fill.height) / 2;
  for (int y = 0; y < kDigitHeight; ++y) {
    for (int x = 0; x < kDigitWidth; ++x) {
      // At gives 0 outside the box, so cell pixels beyond the glyph, where x - ox may be negative,
      // count as background.
      float e = edge.At(x - ox, y - oy);
      float f = fill.At(x - ox, y - oy);
      bool shape = e > 0.03f;
      Rgb face = Mix(Rgb{240, 252, 255}, Rgb{120, 214, 255}, (y - 2) / 10.0f);
      // The order matters: the outline goes over the panel first, then the face over both. A pixel
      // with e 0.5 and f 0 ends halfway between kPanel and kInk.
      Rgb c = Mix(Mix(kPanel, kInk, e), face, f);
      // Outside the shape the mask is white and the image black, so ANDing the mask and then ORing
      // the image leaves those pixels of the destination unchanged.
      SetPixel(img, kDigitWidth * d + x, kDigitMaskY + y,
               shape ? Rgb{0, 0, 0} : Rgb{255, 255, 255});
      SetPixel(img, kDigitWidth * d + x, kDigitImageY + y, shape ? c : Rgb{0, 0, 0});
    }
  }
}

// Words in the face that has their letters: the Japanese Gothic for Japanese (three-byte UTF-8
// from U+3000 on), DejaVu Sans for the rest; at the size asked, or the largest below it that
// fits width.
Coverage RenderWords(int pixelSize, const char* utf8, int width) {
  FontFace face = FaceSans;
  for (const char* c = utf8; *c != '\0'; ++c) {
    // One such byte switches the whole string. Continuation bytes stop at 0xBF and cannot trigger
    // it: U+3042 starts with 0xE3, while an accented Latin letter starts with 0xC3 or so and stays
    // in Sans. The cast matters where char is signed.
    if (static_cast<unsigned char>(*c) >= 0xE3) face = FaceGothic;
  }
  // With no padding, cov.width is the ink alone, which is what must fit. Shrinking stops at 6
  // pixels, even for words that are still wider.
  Coverage cov = RenderText(face, pixelSize, utf8, 0);
  while (cov.width > width && pixelSize > 6) cov = RenderText(face, --pixelSize, utf8, 0);
  return cov;
}

void DrawHeading(Image& img, const SheetRegion& r, const char* text) {
  Coverage cov = RenderWords(13, text, r.width);
  PaintCoverage(img, cov, r.x + (r.width - cov.width) / 2, r.y + (r.height - cov.height) / 2,
                kGold);
}

// Draws a right-pointing arrow twice, a deep gold one and a smaller shaded one on top, so the
// first shows as a rim. A negative grow pulls the outline inwards: at -1 the shaft's rows go from
// 4.5..8.5 to 5.5..7.5 and the tip from 26 to 25.4.
void DrawMarker(Image& img, int x0, int y0) {
  auto arrow = [=](float grow) {
    return std::vector<Point>{
        {x0 + 1 - grow, y0 + 4.5f - grow},      {x0 + 14.0f, y0 + 4.5f - grow},
        {x0 + 14.0f, y0 + 0.5f - grow * 1.6f},  {x0 + 26 + grow * 0.6f, y0 + 6.5f},
        {x0 + 14.0f, y0 + 12.5f + grow * 1.6f}, {x0 + 14.0f, y0 + 8.5f + grow},
        {x0 + 1 - grow, y0 + 8.5f + grow}};
  };
  std::vector<Point> inner = arrow(-1.0f);
  FillPolygon(img, arrow(0.0f), kGoldDeep);
  // Adding 0.0f makes the int coordinates floats, since braces refuse the narrowing.
  FillShaded(
      img, Box{x0 + 0.0f, y0 + 0.0f, x0 + 27.0f, y0 + 13.0f},
      [&](float x, float y) { return InPolygon(x, y, inner); },
      [=](float, float y) {
        return Mix(Rgb{255, 240, 150}, kGold, (y - y0) / 13);
      });
}

// The box is inset by half a pixel, so its straight edges cover 8 of 16 samples and come out half
// blended. Text held to 16 of the 18 pixels keeps a pixel free on each side.
void DrawLabel(Image& img, int x0, int y0, const char* text) {
  FillRoundRectGradient(img, Box{x0 + 0.5f, y0 + 0.5f, x0 + 17.5f, y0 + 14.5f}, 3.5f,
                        Rgb{255, 180, 80}, kGoldDeep);
  Coverage cov = RenderWords(12, text, 16);
  PaintCoverage(img, cov, x0 + (18 - cov.width) / 2, y0 + (15 - cov.height) / 2, kNavy);
}

// Vertices alternate between the outer and inner radius, pi / points apart, starting straight up
// because y grows downwards. Five points give ten vertices 36 degrees apart.
std::vector<Point> StarPoints(float cx, float cy, float outer, float inner, int points) {
  std::vector<Point> star;
  for (int i = 0; i < points * 2; ++i) {
    float a = -kPi / 2 + i * kPi / points;
    float r = i % 2 == 0 ? outer : inner;
    star.push_back(Point{cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return star;
}

void DrawSparkle(Image& img, float cx, float cy, float r, Rgb colour) {
  FillPolygon(img, StarPoints(cx, cy, r, r * 0.28f, 4), colour);
}

// Tests the implicit heart curve (u^2 + v^2 - 1)^3 = u^2 v^3, with y flipped so the lobes are on
// top. The 0.25 moves the curve down by s / 4, which puts the tip at cy + 1.25 s: for cy 10 and s
// 7.6, at 19.5.
bool InHeart(float x, float y, float cx, float cy, float s) {
  float u = (x - cx) / s;
  float v = (cy - y) / s + 0.25f;
  float q = u * u + v * v - 1;
  return q * q * q - u * u * v * v * v <= 0;
}

// Like the other icons, this takes only x0: its rows are fixed, counted from the top of the sheet.
void DrawNoteIcon(Image& img, int x0) {
  FillEllipse(img, x0 + 5.5f, 15, 3.4f, 2.6f, kGold);
  FillEllipse(img, x0 + 14.5f, 13, 3.4f, 2.6f, kGold);
  DrawLine(img, Point{x0 + 8.3f, 15}, Point{x0 + 8.3f, 4}, 1.6f, kGold);
  DrawLine(img, Point{x0 + 17.3f, 13}, Point{x0 + 17.3f, 2}, 1.6f, kGold);
  FillPolygon(img, {{x0 + 7.5f, 3}, {x0 + 18.1f, 1}, {x0 + 18.1f, 4.5f}, {x0 + 7.5f, 6.5f}}, kGold);
}

// The tail reaches up to row 13 and the body down to 15, so the two overlap and join without a
// gap.
void DrawBubbleIcon(Image& img, int x0) {
  FillPolygon(img, {{x0 + 4.0f, 13}, {x0 + 9.0f, 13}, {x0 + 3.0f, 19}}, kCream);
  FillRoundRect(img, Box{x0 + 1.0f, 2, x0 + 19.0f, 15}, 5, kCream);
  for (int i = 0; i < 3; ++i) FillEllipse(img, x0 + 5.5f + i * 4.5f, 8.5f, 1.6f, 1.6f, kNavy);
}

void DrawSleepIcon(Image& img, int x0) {
  const Rgb blue{150, 204, 255};
  Coverage big = RenderText(FaceSansBold, 13, "Z", 0);
  Coverage small = RenderText(FaceSansBold, 9, "z", 0);
  // Subtracting the height stands the big letter on a fixed bottom edge, whatever size the font
  // gives it.
  PaintCoverage(img, big, x0 + 1, 19 - big.height, blue);
  PaintCoverage(img, small, x0 + 12, 2, Mix(blue, kPanel, 0.2f));
}

void DrawEyeIcon(Image& img, int x0) {
  const float cx = x0 + 10, cy = 10;
  // The almond is the overlap of two ellipses shifted 5 up and down: it spans cy - 5 to cy + 5 in
  // the middle and narrows to corners about 8.2 either side of cx.
  auto almond = [=](float x, float y) {
    return InEllipse(x, y, cx, cy + 5, 9.5f, 10) && InEllipse(x, y, cx, cy - 5, 9.5f, 10);
  };
  FillShape(img, Box{cx - 10, cy - 6, cx + 10, cy + 6}, almond, kCream);
  // Testing the almond as well keeps the iris inside the eye if it is moved or enlarged.
  FillShape(
      img, Box{cx - 10, cy - 6, cx + 10, cy + 6},
      [=](float x, float y) { return almond(x, y) && InEllipse(x, y, cx - 2.5f, cy, 4.2f, 4.2f); },
      Rgb{60, 150, 230});
  FillEllipse(img, cx - 3, cy, 2, 2, kInk);
  FillEllipse(img, cx - 1.5f, cy - 1.5f, 0.9f, 0.9f, Rgb{255, 255, 255});
}

void DrawStarIcon(Image& img, int x0) {
  // A five-pointed star reaches further up than down, so its centre lies below 10: it spans rows
  // 1.4 to about 18.4.
  std::vector<Point> star = StarPoints(x0 + 10, 10.8f, 9.4f, 4.0f, 5);
  FillPolygon(img, star, kGoldDeep);
  FillPolygon(img, StarPoints(x0 + 10, 10.8f, 7.6f, 3.2f, 5), kGold);
  FillEllipse(img, x0 + 8.5f, 8.5f, 1.6f, 1.3f, Rgb{255, 250, 220});
}

void DrawHeartIcon(Image& img, int x0) {
  const float cx = x0 + 10, cy = 10;
  FillShape(
      img, Box{cx - 10, cy - 10, cx + 10, cy + 10},
      [=](float x, float y) { return InHeart(x, y, cx, cy, 7.6f); }, Rgb{216, 58, 110});
  // The smaller heart sits 0.6 higher, so the dark rim is thickest at the bottom tip, about 2.1
  // pixels.
  FillShape(
      img, Box{cx - 10, cy - 10, cx + 10, cy + 10},
      [=](float x, float y) { return InHeart(x, y, cx, cy - 0.6f, 6.4f); }, Rgb{255, 108, 150});
  FillEllipse(img, cx - 3.5f, cy - 3.5f, 1.8f, 1.4f, Rgb{255, 210, 224});
}

void DrawTitleStrip(Image& img, int y0) {
  // The padding of 4 must hold the widest growth, the shadow's 3.4. inkTop and the 8 taken off
  // inkH below repeat it and must change with it.
  Coverage fill = RenderText(FaceSansBold, 31, "Kobanza", 4);
  Coverage edge = Dilate(fill, 2.6f);
  Coverage shadow = Dilate(fill, 3.4f);
  int x = (kTitleStrip.width - fill.width) / 2;
  int y = y0 + (kTitleStrip.height - fill.height) / 2;
  PaintCoverage(img, shadow, x + 2, y + 2, Mix(kPanel, Rgb{0, 0, 0}, 0.55f));
  PaintCoverage(img, edge, x, y, kInk);
  int inkTop = 4;
  int inkH = fill.height - 8;
  PaintCoverage(img, fill, x, y, [&](int, int cy) {
    float t = static_cast<float>(cy - inkTop) / inkH;
    // Both halves meet at kGold when t is 0.5, so the gradient has no step. With 24 ink rows that
    // is cy 16.
    return t < 0.5f ? Mix(Rgb{255, 250, 200}, kGold, t * 2) : Mix(kGold, kGoldDeep, t * 2 - 1);
  });
  DrawSparkle(img, x + fill.width - 4.0f, y0 + 7.0f, 4.5f, Rgb{255, 255, 230});
}

}  // namespace

// Fonts must be loaded before this and the other sheets here are drawn, as WriteRunFiles does.
// Only the headings and the label depend on language.
Image DrawGlyphsSheet(Language language) {
  Image img = MakeImage(kGlyphsSheetWidth, kGlyphsSheetHeight, kPanel);
  for (int d = 0; d < 10; ++d) DrawDigit(img, d);
  DrawHeading(img, kHeadingPlace, GameTextUtf8In(language, TextSheetPlace));
  DrawHeading(img, kHeadingSeconds, GameTextUtf8In(language, TextSheetSeconds));
  DrawHeading(img, kHeadingDate, GameTextUtf8In(language, TextSheetDate));
  DrawLabel(img, kLatestLabel.x, kLatestLabel.y, GameTextUtf8In(language, TextSheetLatest));
  DrawMarker(img, kLatestMarker.x, kLatestMarker.y);
  return img;
}

Image DrawClearSheet(Language language) {
  Image img = MakeImage(kClearBanner.width, kClearBanner.height, kPanel);
  // The literal widths here do not follow kClearBanner, so a change of its size needs them changed
  // too.
  Coverage top = RenderWords(16, GameTextUtf8In(language, TextSheetCongratulations), 190);
  PaintCoverage(img, top, (200 - top.width) / 2, 6, Rgb{255, 226, 236});
  DrawOutlinedText(img, FaceSansBold, 40, "CLEAR!", 0, 24, 200, 54, Rgb{255, 252, 210}, kGoldDeep,
                   kInk, 3.0f);
  DrawSparkle(img, 14, 22, 7, kGold);
  DrawSparkle(img, 186, 18, 6, Rgb{255, 255, 255});
  DrawSparkle(img, 24, 66, 4, Rgb{150, 220, 255});
  DrawSparkle(img, 178, 64, 5, kGold);
  return img;
}

// An icon's place in the row is its slot times kIconSize, so reordering these calls' slots changes
// what each region of the sheet shows.
Image DrawIconsSheet() {
  Image img = MakeImage(kIconsSheetWidth, kIconsSheetHeight, kPanel);
  DrawNoteIcon(img, 0 * kIconSize);
  DrawBubbleIcon(img, 1 * kIconSize);
  DrawSleepIcon(img, 2 * kIconSize);
  DrawEyeIcon(img, 3 * kIconSize);
  DrawStarIcon(img, 4 * kIconSize);
  DrawHeartIcon(img, 5 * kIconSize);
  DrawTitleStrip(img, kTitleStrip.y);
  return img;
}
