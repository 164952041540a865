// Every text the game shows, on its three screens and in its message boxes, lies inside the
// 678x416 window, measured by its ink in the face the game's font resolves to: the Linux
// build's fallback has to keep the layout the texts were placed for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/posix/posix.h"
#include "platform/raster/raster.h"
#include "platform/sdl/box_logic.h"
#include "scenes/layout.h"
#include "tests/replay/game_script.h"
#include "tests/replay/harness.h"

namespace replay_test {
namespace {

// The height the game creates its font with.
constexpr int kGameFontHeight = 18;

struct Box {
  int left;
  int top;
  int right;  // exclusive
  int bottom;
};

bool Inside(const Box& inner, const Box& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.left << ", " << b.top << ") to (" << b.right << ", " << b.bottom << ")";
}

// The pixels a text inks when drawn with its cell's top-left at (x, y), on a canvas wide
// enough to catch ink that leaves the window on any side.
Box InkOf(const std::string& utf8, int x, int y, const std::string& face, int height) {
  constexpr int kMargin = 300;
  constexpr int kRows = 160;
  constexpr int kTop = 60;  // canvas row of y
  const int width = kScreenWidth + 2 * kMargin;
  std::vector<std::uint32_t> canvas(static_cast<std::size_t>(width) * kRows, 0);
  raster::DrawUtf8(canvas.data(), width, kRows, x + kMargin, kTop, utf8, face, height, 0xFFFFFF);
  Box ink = {1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < width; ++col) {
      if (canvas[static_cast<std::size_t>(row) * width + col] == 0) continue;
      ink.left = std::min(ink.left, col - kMargin);
      ink.right = std::max(ink.right, col - kMargin + 1);
      ink.top = std::min(ink.top, row - kTop + y);
      ink.bottom = std::max(ink.bottom, row - kTop + y + 1);
    }
  }
  return ink;
}

class TextFitTest : public testing::Test {
 protected:
  void SetUp() override {
    face = GameFaceFile();
    ASSERT_FALSE(face.empty()) << "no font file for the game's face";
  }

  void ExpectInWindow(const DrawnText& t, const std::string& where) {
    const Box ink = InkOf(t.text, t.x, t.y, face, kGameFontHeight);
    ASSERT_LT(ink.left, ink.right) << where << ": \"" << t.text << "\" draws nothing";
    EXPECT_TRUE(Inside(ink, {0, 0, kScreenWidth, kScreenHeight}))
        << where << ": \"" << t.text << "\" at (" << t.x << ", " << t.y << ") inks " << ink
        << ", outside the " << kScreenWidth << "x" << kScreenHeight << " window (" << face << ")";
  }

  std::string face;
};

// Each language the game speaks, in the face it resolves to, with the script line that asks
// for it.
struct Edition {
  const char* name;
  Language language;
  const char* scriptLine;  // none for the replay's own language
  const char* faceFile;    // the face measured, when not the one the game resolves to here
};

void PrintTo(const Edition& e, std::ostream* out) { *out << e.name; }

const Edition kEditions[] = {
    {"Japanese", LanguageJa, nullptr, nullptr},
    {"English", LanguageEn, "lang en", nullptr},
    // The English face on Windows, as wine ships it with Windows' widths.
    {"EnglishInTahoma", LanguageEn, "lang en", "/usr/share/wine/fonts/tahoma.ttf"},
};

class EditionFitTest : public TextFitTest, public testing::WithParamInterface<Edition> {
 protected:
  void SetUp() override {
    SetTextLanguage(GetParam().language);  // the box's button labels, as the game draws them
    face = GetParam().faceFile != nullptr ? GetParam().faceFile : GameFaceFile(GetParam().language);
    if (GetParam().faceFile != nullptr && raster::CellOf(face, kGameFontHeight).ascent == 0) {
      GTEST_SKIP() << face << " is not installed (wine, tools/packages.txt)";
    }
    ASSERT_FALSE(face.empty()) << "no font file for the " << GetParam().name << " face";
  }
  void TearDown() override { SetTextLanguage(LanguageJa); }

  // Its caption, each line and each button inside its place, in both kinds of box, in the
  // window at every scale it takes, 1 to 4.
  void ExpectBoxFits(const BoxShown& shown) {
    const auto measure = [this](const std::string& utf8) {
      return raster::MeasureUtf8(utf8, face, box::kFontHeight);
    };
    // The driver prints a box's line breaks as \n.
    std::string text = shown.text;
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at)) {
      text.replace(at, 2, "\n");
    }
    const std::string& caption = shown.caption;
    const std::vector<std::string> lines = box::SplitLines(text);
    // Both kinds of box, whichever this one was: a notice and a question.
    for (int scale = 1; scale <= 4; ++scale) {
      for (plat::UINT type : {plat::MB_OK, plat::MB_YESNO}) {
        const std::string line =
            caption + " | " + shown.text + " at scale " + std::to_string(scale);
        const Box window = {0, 0, kScreenWidth * scale, kScreenHeight * scale};
        const box::Choices choices = box::MakeChoices(type);
        const box::Geometry l =
            box::PlaceText(window.right, window.bottom, caption, lines, choices, measure);
        const Box panel = {l.panel.x, l.panel.y, l.panel.x + l.panel.w, l.panel.y + l.panel.h};
        EXPECT_TRUE(Inside(panel, window)) << line;
        const Box bar = {l.captionBar.x, l.captionBar.y, l.captionBar.x + l.captionBar.w,
                         l.captionBar.y + l.captionBar.h};
        EXPECT_TRUE(Inside(InkOf(caption, l.captionX, l.captionY, face, box::kFontHeight), bar))
            << "caption of " << line;
        for (std::size_t i = 0; i < lines.size(); ++i) {
          const int y = l.textY + static_cast<int>(i) * box::kLineHeight;
          EXPECT_TRUE(Inside(InkOf(lines[i], l.textX, y, face, box::kFontHeight), panel))
              << "line " << i << " of " << line;
        }
        for (int b = 0; b < choices.count; ++b) {
          const std::string label = box::ButtonLabel(choices.ids[b]);
          const box::Rect& r = l.buttons[b];
          const Box button = {r.x + 1, r.y, r.x + r.w - 1, r.y + r.h};
          const Box ink = InkOf(label, box::LabelX(r, measure(label)), r.y, face, box::kFontHeight);
          EXPECT_TRUE(Inside({ink.left, button.top, ink.right, button.bottom}, button))
              << label << " inks " << ink << " in its button " << button << " of " << line;
        }
      }
    }
  }
};

// A whole playthrough: the title, the ranking reset and its notice, a game with its pause
// question, the clear screen with the reset's dates and the new one, and the quit question.
// The boxes are laid out in the window at every scale it takes, 1 to 4.
TEST_P(EditionFitTest, EveryScreenAndBoxTextLiesInsideTheWindow) {
  constexpr unsigned kSeed = 1234;
  RunDir dir;
  dir.WriteFixtureSheets();
  dir.WriteBytes("rankS.dat", RankFileBytes({{"2026/12/18 18:59:04", 500},
                                             {"2000/01/01 00:00:00", 600},
                                             {"2088/08/28 08:48:58", 700},
                                             {"1999/11/11 11:11:11", 800},
                                             {"2004/04/04 04:04:04", 900}}));
  Script script;
  script.Add("start " + std::to_string(kSeed));
  if (GetParam().scriptLine != nullptr) script.Add(GetParam().scriptLine);
  AppendPlaythrough(script, kSeed);
  script.Add("answer yes");
  script.Add("escape");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;

  for (const char* screen : {"title", "play", "clear"}) {
    const std::vector<DrawnText> texts = DrawnTexts(dir.Lines(std::string(screen) + ".log"));
    EXPECT_GE(texts.size(), 3u) << screen;
    for (const DrawnText& t : texts) ExpectInWindow(t, screen);
  }

  int boxes = 0;
  for (const BoxShown& shown : BoxesShown(result)) {
    ++boxes;
    ExpectBoxFits(shown);
  }
  EXPECT_EQ(boxes, 4) << result.out;  // the reset question and notice, pause, quit
}

// Without the hint's tables: the box that says so, and the title's and play screen's rules
// without the hint, lie inside the window.
TEST_P(EditionFitTest, HintOffBoxAndRulesFit) {
  RunDir dir;
  dir.WriteFixtureSheets();
  std::filesystem::remove(dir.File("patterns.dat"));
  Script script;
  if (GetParam().scriptLine != nullptr) script.Add(GetParam().scriptLine);
  script.Add("answer ok");
  script.Add("frames 1");
  script.DrawLog("title");
  AppendStartGame(script);
  script.Add("frames 1");
  script.DrawLog("play");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<BoxShown> boxes = BoxesShown(result);
  ASSERT_EQ(boxes.size(), 1u) << result.out;
  ExpectBoxFits(boxes[0]);
  for (const char* screen : {"title", "play"}) {
    for (const DrawnText& t : DrawnTexts(dir.Lines(std::string(screen) + ".log"))) {
      ExpectInWindow(t, screen);
    }
  }
}

// The texts whose width depends on what is shown, at their widest: the play clock and the
// moves with the par, in every language's words.
TEST_P(EditionFitTest, WidestCountsLieInsideTheWindow) {
  char text[256];
  const Language language = GetParam().language;
  for (int seconds : {2147483647, -2147483647 - 1}) {
    std::snprintf(text, sizeof text, GameTextIn(language, TextPlaySeconds), seconds);
    ExpectInWindow(
        {kTextColumnX, 120, posix::Cp932ToUtf8(text, static_cast<int>(std::strlen(text)))}, "play");
  }
  std::snprintf(text, sizeof text, GameTextIn(language, TextClearMovesPar), 2026162, 48);
  ExpectInWindow({kPanelDateX, kPanelLatestY - 2,
                  posix::Cp932ToUtf8(text, static_cast<int>(std::strlen(text)))},
                 "clear");
}

INSTANTIATE_TEST_SUITE_P(Languages, EditionFitTest, testing::ValuesIn(kEditions),
                         [](const auto& info) { return std::string(info.param.name); });

// The boxes in faces other than the one they were laid out in: one without Japanese whose
// stand-in glyphs are wide, one with a cell far taller than its em (what fontconfig offers
// when no Japanese face is installed). Every text keeps to its place, each label inside its
// button, measured by ink.
struct ForeignFace {
  const char* name;
  const char* file;
};

const ForeignFace kForeignFaces[] = {
    {"WideLatin", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"TallCell", "/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf"},
    {"Monospace", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"},
};

class BoxInAnyFace : public testing::TestWithParam<ForeignFace> {};

TEST_P(BoxInAnyFace, EveryTextInItsPlace) {
  const std::string face = GetParam().file;
  const raster::FontCell cell = raster::CellOf(face, box::kFontHeight);
  if (cell.ascent == 0) GTEST_SKIP() << face << " is not installed (tools/packages-test.txt)";
  const auto measure = [&face](const std::string& utf8) {
    return raster::MeasureUtf8(utf8, face, box::kFontHeight);
  };
  const auto inkAt = [&](const std::string& utf8, int x, int placedTop) {
    return InkOf(utf8, x, box::TextTop(placedTop, cell.ascent), face, box::kFontHeight);
  };
  const std::string caption = "ゲーム終了";
  const std::vector<std::string> lines = {"終了しますか？"};
  for (plat::UINT type : {plat::MB_OK, plat::MB_YESNO}) {
    const box::Choices choices = box::MakeChoices(type);
    const box::Geometry l =
        box::PlaceText(kScreenWidth, kScreenHeight, caption, lines, choices, measure);
    const Box panel = {l.panel.x, l.panel.y, l.panel.x + l.panel.w, l.panel.y + l.panel.h};
    const Box bar = {l.captionBar.x, l.captionBar.y, l.captionBar.x + l.captionBar.w,
                     l.captionBar.y + l.captionBar.h};
    const Box captionInk = inkAt(caption, l.captionX, l.captionY);
    EXPECT_TRUE(Inside(captionInk, bar)) << "caption inks " << captionInk << ", bar " << bar;
    const Box lineInk = inkAt(lines[0], l.textX, l.textY);
    const int firstButtonTop = l.buttons[0].y;
    EXPECT_TRUE(Inside(lineInk, {panel.left, bar.bottom, panel.right, firstButtonTop}))
        << "the line inks " << lineInk << ", between the bar and the buttons of " << panel;
    for (int b = 0; b < choices.count; ++b) {
      const std::string label = box::ButtonLabel(choices.ids[b]);
      const box::Rect& r = l.buttons[b];
      const Box inner = {r.x + 2, r.y + 2, r.x + r.w - 2, r.y + r.h - 2};  // inside the border
      const Box ink = inkAt(label, box::LabelX(r, measure(label)), box::LabelTop(r));
      EXPECT_TRUE(Inside(ink, inner)) << label << " inks " << ink << ", its button " << inner;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Faces, BoxInAnyFace, testing::ValuesIn(kForeignFaces),
                         [](const auto& info) { return std::string(info.param.name); });

// A date of the widest digit in every place of the ranking panel.
TEST_F(TextFitTest, WidestDatesLieInsideTheWindow) {
  for (char digit = '0'; digit <= '9'; ++digit) {
    std::string date = "0000/00/00 00:00:00";
    std::replace(date.begin(), date.end(), '0', digit);
    for (int row = 0; row < 5; ++row) {
      ExpectInWindow({kPanelDateX, kPanelFirstRowY + kPanelRowStep * row, date}, "clear");
    }
  }
}

// The clear screen's panel with times of every width: ranked and unplaced four- and five-digit
// games, and a damaged rank.dat whose seconds no game can take. No two of its pieces (the
// headings, label, marker, digits, the banner, and each text by its ink) come within a few
// pixels of each other, but the digits of one number, which stand in adjacent slots.
struct SlowGame {
  const char* name;
  int framesBeforeFirstSlide;  // 63 frames of 16 ms make a second of the play clock
  std::vector<Place> places;   // rank.dat; none for a run without one
};

const std::vector<Place> kOrderedPlaces = {{"2025/03/01 12:00:00", 5},
                                           {"2025/03/02 08:15:30", 9},
                                           {"2025/03/03 21:45:10", 40},
                                           {"2024/11/11 11:11:11", 1234},
                                           {"2023/07/07 07:07:07", 9999}};

const SlowGame kSlowGames[] = {
    {"RankedThousand", 63000, kOrderedPlaces},
    {"UnplacedTenThousand", 630000, kOrderedPlaces},
    {"UnplacedThousandWithoutRanking", 63000, {}},
    {"DamagedSeconds",
     1,
     {{"2025/03/01 12:00:00", 4294967295u},
      {"2025/03/02 08:15:30", 2147483648u},
      {"2025/03/03 21:45:10", 100000},
      {"2024/11/11 11:11:11", 99999},
      {"2023/07/07 07:07:07", 12345}}},
};

void PrintTo(const SlowGame& game, std::ostream* out) { *out << game.name; }

class PanelFitTest : public TextFitTest, public testing::WithParamInterface<SlowGame> {};

// The destination of a "blit back X Y W H SRC …" line whose source is the file named.
bool BlitFrom(const std::string& line, const std::string& source, Box& out) {
  std::istringstream in(line);
  std::string word, target, from;
  int x, y, w, h;
  if (!(in >> word >> target >> x >> y >> w >> h >> from)) return false;
  if (word != "blit" || target != "back" || from != source) return false;
  out = {x, y, x + w, y + h};
  return true;
}

// Pieces closer than this read as one: a four-digit time two pixels before its date did.
constexpr int kLeastGap = 3;

bool TooClose(const Box& a, const Box& b) {
  return a.left < b.right + kLeastGap && b.left < a.right + kLeastGap &&
         a.top < b.bottom + kLeastGap && b.top < a.bottom + kLeastGap;
}

TEST_P(PanelFitTest, NoPieceTouchesAnother) {
  constexpr unsigned kSeed = 4242;
  const SlowGame& game = GetParam();
  RunDir dir;
  dir.WriteFixtureSheets();
  if (!game.places.empty()) dir.WriteBytes("rank.dat", RankFileBytes(game.places));
  Script script;
  script.Add("start " + std::to_string(kSeed));
  script.Add("frames 1");
  AppendStartGame(script);
  script.Add("frames " + std::to_string(game.framesBeforeFirstSlide));
  AppendUndoWalk(script, RecomputeShuffle(kSeed));
  script.Add("frames 1");
  script.DrawLog("clear");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;

  struct Piece {
    std::string what;
    Box box;
    bool number;  // a run of digit slots, which the next slot of its row extends
  };
  std::vector<Piece> pieces;
  int digits = 0;
  for (const std::string& line : dir.Lines("clear.log")) {
    Box b;
    const bool glyph = BlitFrom(line, "bitmap\\tip.bmp", b);
    if (!glyph && !BlitFrom(line, "bitmap\\clear.bmp", b)) continue;
    const bool digit = glyph && b.right - b.left == 12 && b.bottom - b.top == 14;
    Piece* last = pieces.empty() ? nullptr : &pieces.back();
    // A digit's mask and image land on the same slot.
    if (digit && last && last->number && last->box.top == b.top && last->box.right == b.right) {
      continue;
    }
    if (digit) ++digits;
    if (digit && last && last->number && last->box.top == b.top && last->box.right == b.left) {
      last->box.right = b.right;
      continue;
    }
    pieces.push_back({line, b, digit});
  }
  for (const DrawnText& t : DrawnTexts(dir.Lines("clear.log"))) {
    if (t.text.empty()) continue;  // an empty place's date
    const Box ink = InkOf(t.text, t.x, t.y, face, kGameFontHeight);
    ExpectInWindow(t, game.name);
    pieces.push_back({"text \"" + t.text + "\"", ink, false});
  }
  EXPECT_GE(digits, 5 + 5 * 3) << "the places and their seconds";
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      EXPECT_FALSE(TooClose(pieces[i].box, pieces[j].box))
          << pieces[i].what << " at " << pieces[i].box << " touches " << pieces[j].what << " at "
          << pieces[j].box;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Times, PanelFitTest, testing::ValuesIn(kSlowGames),
                         [](const auto& info) { return std::string(info.param.name); });

// The rules on the title line up their colons under each other, and the second line of the A
// rule starts under the text after its colon: the widths of the face they were drawn for.
TEST_F(TextFitTest, TitleRulesKeepTheirColumns) {
  RunDir dir;
  dir.WriteFixtureSheets();
  Script script;
  script.Add("frames 1");
  script.DrawLog("title");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string colon = "：";
  const auto width = [this](const std::string& utf8) {
    return raster::MeasureUtf8(utf8, face, kGameFontHeight);
  };
  std::vector<int> colons;
  int afterColonOfA = -1;
  int continuation = -1;
  for (const DrawnText& t : DrawnTexts(dir.Lines("title.log"))) {
    const std::size_t at = t.text.find(colon);
    if (at != std::string::npos) {
      colons.push_back(t.x + width(t.text.substr(0, at)));
      if (t.text.rfind("Ａ", 0) == 0) afterColonOfA = t.x + width(t.text.substr(0, at + 3));
    }
    const std::size_t paren = t.text.find("（");
    if (paren != std::string::npos) continuation = t.x + width(t.text.substr(0, paren));
  }
  ASSERT_EQ(colons.size(), 6u) << "the six rules with a colon";
  const auto [low, high] = std::minmax_element(colons.begin(), colons.end());
  std::string at;
  // Appended piece by piece: GCC 12's -Wrestrict misfires on " " + std::to_string(x) at -O3.
  for (int x : colons) {
    at += ' ';
    at += std::to_string(x);
  }
  EXPECT_LE(*high - *low, 4) << "the colons stand at x =" << at << " in " << face;
  ASSERT_GE(afterColonOfA, 0);
  ASSERT_GE(continuation, 0);
  EXPECT_LE(std::abs(continuation - afterColonOfA), 8)
      << "（スタート） starts at x = " << continuation
      << ", the A rule's text at x = " << afterColonOfA << " in " << face;
}

}  // namespace
}  // namespace replay_test
