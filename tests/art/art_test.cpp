// The generated run files, read back from disk as the game would find them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "scenes/layout.h"
#include "scenes/sheet_regions.h"
#include "tests/support/case_name.h"
#include "tools/art/bmp_file.h"
#include "tools/art/run_files.h"

namespace fs = std::filesystem;

namespace {

using support::PrintTo;

// Generates the run files into a scratch folder, reads them back and checks the pixels and bytes.
// ArtOutput's suite setup writes the files and decodes the sheets into static members; the suites
// derived from it take one table row per test and look only at those images. The last tests skip
// the fixture and write folders of their own, to compare two runs and to try the seeding of
// rank.dat. The process id in the scratch path keeps test processes that run side by side out of
// each other's folders.
fs::path ScratchRoot() {
  return fs::temp_directory_path() / ("kobanza-art-test-" + std::to_string(getpid()));
}

// Each test process writes its run files under its own scratch folder and removes it at exit.
class ScratchCleanup : public ::testing::Environment {
 public:
  // Runs after all the tests; remove_all does nothing if no test made the folder.
  void TearDown() override { fs::remove_all(ScratchRoot()); }
};
// The variable is there only so that the registration runs during static initialisation, before
// the tests start. googletest takes ownership of the environment and deletes it, so it must not be
// deleted here.
const auto* const kCleanup = ::testing::AddGlobalTestEnvironment(new ScratchCleanup);

// Returns an empty folder of that name, whatever an earlier call left in it. A second call with
// the same name wipes the first one's files, so a test that needs two folders at once has to name
// them differently.
fs::path FreshDir(const std::string& name) {
  fs::path dir = ScratchRoot() / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

class ArtOutput : public ::testing::Test {
 protected:
  // googletest calls this once for each suite, and the derived fixtures inherit it, so every such
  // suite writes "run" anew and decodes the sheets again. It has no fixture object to work on,
  // which is why the members it fills are static.
  static void SetUpTestSuite() {
    dir = FreshDir("run");
    std::string error;
    ASSERT_TRUE(WriteRunFiles(dir.string(), error)) << error;
    for (int i = 0; i < kSheetCount; ++i) {
      std::vector<unsigned char> bytes;
      // The index into kSheetFileNames is also the sheet number used in the tables below, so
      // sheets[n] must hold the image decoded from name n.
      ASSERT_TRUE(ReadFileBytes((dir / "bitmap" / kSheetFileNames[i]).string(), bytes));
      ASSERT_TRUE(DecodeBmp(bytes, sheets[i])) << kSheetFileNames[i];
    }
  }
  static fs::path dir;
  static Image sheets[kSheetCount];
};

fs::path ArtOutput::dir;
Image ArtOutput::sheets[kSheetCount];

// The sheet number picks both the decoded image and the file name shown on failure.
struct Region {
  const char* name;
  int sheet;
  SheetRegion area;
};

// Every region the game reads, as the layout lists them.
constexpr Region kRegions[] = {
    {"background", SheetBackground, {0, 0, 678, 416}},
    {"frame", SheetFrame, {0, 0, 336, 336}},
    {"tile0", SheetTiles, {0, 0, 80, 80}},
    {"tile15", SheetTiles, {1200, 0, 80, 80}},
    {"cursorImage", SheetCursor, {0, 0, 80, 80}},
    {"cursorMask", SheetCursor, {80, 0, 80, 80}},
    {"digitMask0", SheetGlyphs, {0, kDigitMaskY, kDigitWidth, kDigitHeight}},
    {"digitMask9", SheetGlyphs, {9 * kDigitWidth, kDigitMaskY, kDigitWidth, kDigitHeight}},
    {"digitImage0", SheetGlyphs, {0, kDigitImageY, kDigitWidth, kDigitHeight}},
    {"digitImage9", SheetGlyphs, {9 * kDigitWidth, kDigitImageY, kDigitWidth, kDigitHeight}},
    {"headingPlace", SheetGlyphs, kHeadingPlace},
    {"headingSeconds", SheetGlyphs, kHeadingSeconds},
    {"headingDate", SheetGlyphs, kHeadingDate},
    {"sixthRowLabel", SheetGlyphs, kLatestLabel},
    {"marker", SheetGlyphs, kLatestMarker},
    {"picture", SheetPicture, {0, 0, 320, 320}},
    {"banner", SheetClear, kClearBanner},
    {"walkerRest", SheetWalker, {0, 0, 48, 96}},
    {"walkerLeft", SheetWalker, {0, 192, 48, 96}},
    {"walkerRight", SheetWalker, {0, 288, 48, 96}},
    {"watcher", SheetWatcher, {0, 0, 48, 96}},
    {"icon0", SheetIcons, {0, 0, kIconSize, kIconSize}},
    {"icon5", SheetIcons, {5 * kIconSize, 0, kIconSize, kIconSize}},
    {"titleStrip", SheetIcons, kTitleStrip},
};

// ArtOutput already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RegionInSheet : public ArtOutput, public ::testing::WithParamInterface<Region> {};

TEST_P(RegionInSheet, LiesInsideItsSheet) {
  const Region& r = GetParam();
  const Image& s = sheets[r.sheet];
  EXPECT_GE(r.area.x, 0);
  EXPECT_GE(r.area.y, 0);
  // The right and bottom edges are exclusive, so touching the sheet's edge is allowed: tile15
  // starts at 1200 and is 80 wide, which needs a sheet at least 1280 wide.
  EXPECT_LE(r.area.x + r.area.width, s.width) << kSheetFileNames[r.sheet];
  EXPECT_LE(r.area.y + r.area.height, s.height) << kSheetFileNames[r.sheet];
}

INSTANTIATE_TEST_SUITE_P(Regions, RegionInSheet, ::testing::ValuesIn(kRegions),
                         support::CaseName());

// A mask cell and an image cell of the same size on one sheet; w and h hold for both.
struct MaskedPair {
  const char* name;
  int sheet;
  int maskX, maskY, imageX, imageY, w, h;
};

// The cursor's two cells lie side by side, mask at x 80 and image at x 0. A digit's cells share
// their x and differ only in y.
constexpr MaskedPair kMasked[] = {
    {"cursor", SheetCursor, 80, 0, 0, 0, 80, 80},
    {"digit0", SheetGlyphs, 0 * kDigitWidth, kDigitMaskY, 0 * kDigitWidth, kDigitImageY,
     kDigitWidth, kDigitHeight},
    {"digit1", SheetGlyphs, 1 * kDigitWidth, kDigitMaskY, 1 * kDigitWidth, kDigitImageY,
     kDigitWidth, kDigitHeight},
    {"digit2", SheetGlyphs, 2 * kDigitWidth, kDigitMaskY, 2 * kDigitWidth, kDigitImageY,
     kDigitWidth, kDigitHeight},
    {"digit3", SheetGlyphs, 3 * kDigitWidth, kDigitMaskY, 3 * kDigitWidth, kDigitImageY,
     kDigitWidth, kDigitHeight},
    {"digit4", SheetGlyphs, 4 * kDigitWidth, kDigitMaskY, 4 * kDigitWidth, kDigitImageY,
     kDigitWidth, kDigitHeight},
    {"digit5", SheetGlyphs, 5 * kDigitWidth, kDigitMaskY, 5 * kDigitWidth, kDigitImageY,
     kDigitWidth, kDigitHeight},
    {"digit6", SheetGlyphs, 6 * kDigitWidth, kDigitMaskY, 6 * kDigitWidth, kDigitImageY,
     kDigitWidth, kDigitHeight},
    {"digit7", SheetGlyphs, 7 * kDigitWidth, kDigitMaskY, 7 * kDigitWidth, kDigitImageY,
     kDigitWidth, kDigitHeight},
    {"digit8", SheetGlyphs, 8 * kDigitWidth, kDigitMaskY, 8 * kDigitWidth, kDigitImageY,
     kDigitWidth, kDigitHeight},
    {"digit9", SheetGlyphs, 9 * kDigitWidth, kDigitMaskY, 9 * kDigitWidth, kDigitImageY,
     kDigitWidth, kDigitHeight},
};

class Masks : public ArtOutput, public ::testing::WithParamInterface<MaskedPair> {};

// White in the mask means the background stays, black means the shape covers it. Where the mask is
// white the image has to be black: ANDing the mask and then ORing the image leaves the background
// unchanged only with that pairing.
TEST_P(Masks, PureMaskAndBlackImageOutsideTheShape) {
  const MaskedPair& m = GetParam();
  const Image& s = sheets[m.sheet];
  constexpr Rgb kBlack{0, 0, 0};
  constexpr Rgb kWhite{255, 255, 255};
  int shape = 0, through = 0, lit = 0;
  for (int y = 0; y < m.h; ++y) {
    for (int x = 0; x < m.w; ++x) {
      Rgb mask = PixelAt(s, m.maskX + x, m.maskY + y);
      Rgb image = PixelAt(s, m.imageX + x, m.imageY + y);
      // A fatal check, so that a broken sheet stops at its first bad pixel instead of reporting
      // thousands. A grey from smoothed edges would fail here too.
      ASSERT_TRUE(mask == kBlack || mask == kWhite) << "mask pixel " << x << "," << y;
      if (mask == kWhite) {
        ++through;
        ASSERT_EQ(image, kBlack) << "image pixel " << x << "," << y << " outside the shape";
      } else {
        ++shape;
        // Black inside the shape is allowed, as for an outline; it just does not count as lit.
        if (!(image == kBlack)) ++lit;
      }
    }
  }
  // A shape that shows, with the cell around it left to show through.
  EXPECT_GT(shape, m.w * m.h / 10);
  // Together with the check above, this rules out a mask that is all white or all black. For the
  // 80x80 cursor each kind needs more than 640 of the 6400 pixels.
  EXPECT_GT(through, m.w * m.h / 10);
  // More than a third of the shape must be something other than black, or it would be little more
  // than a silhouette.
  EXPECT_GT(lit, shape / 3);
}

INSTANTIATE_TEST_SUITE_P(Sheets, Masks, ::testing::ValuesIn(kMasked), support::CaseName());

// The source is an area of the sheet, while dxFirst, dxLast and dy are positions on the background
// sheet. An image that does not move has dxFirst equal to dxLast.
struct Landing {
  const char* name;
  int sheet;  // -1: no image, the background must only be calm there
  SheetRegion source;
  int dxFirst, dxLast, dy;  // every x from first to last is a landing place
};

constexpr Landing kLandings[] = {
    {"walkerPlay", SheetWalker, {0, 288, 48, 48}, 380, 570, 20},
    {"walkerTitle", SheetWalker, {0, 0, 48, 48}, 380, 380, 20},
    {"walkerClear", SheetWalker, {0, 48, 48, 48}, 450, 450, 10},
    {"watcherPlay", SheetWatcher, {0, 0, 48, 48}, 620, 620, 20},
    {"watcherClear", SheetWatcher, {0, 48, 48, 48}, 580, 580, 10},
    {"walkerIcon", SheetIcons, {0, 0, 20, 20}, 370, 560, 0},
    {"watcherIcon", SheetIcons, {60, 0, 20, 20}, 610, 610, 0},
    {"clearIconLeft", SheetIcons, {80, 0, 20, 20}, 430, 430, 0},
    {"clearIconRight", SheetIcons, {100, 0, 20, 20}, 628, 628, 0},
    {"titleStrip", SheetIcons, kTitleStrip, kTitleStripX, kTitleStripX, kTitleStripY},
    {"headingPlace", SheetGlyphs, kHeadingPlace, kPanelPlaceHeadingX, kPanelPlaceHeadingX,
     kPanelHeadingY},
    {"headingSeconds", SheetGlyphs, kHeadingSeconds, kPanelSecondsHeadingX, kPanelSecondsHeadingX,
     kPanelHeadingY},
    {"headingDate", SheetGlyphs, kHeadingDate, kPanelDateX, kPanelDateX, kPanelHeadingY},
    {"sixthRowLabel", SheetGlyphs, kLatestLabel, kPanelPlaceX, kPanelPlaceX, kPanelLatestY},
    {"markerTop", SheetGlyphs, kLatestMarker, kPanelMarkerX, kPanelMarkerX, kPanelFirstRowY + 1},
    {"markerSixthRow", SheetGlyphs, kLatestMarker, kPanelMarkerX, kPanelMarkerX, kPanelLatestY + 1},
    {"banner", SheetClear, kClearBanner, kPanelBadgeX, kPanelBadgeX, kPanelBadgeY},
    {"panelTexts", -1, {0, 0, 270, 230}, kPanelPlaceHeadingX, kPanelPlaceHeadingX, kPanelHeadingY},
};

class Seamless : public ArtOutput, public ::testing::WithParamInterface<Landing> {};

// The reference colour is read from the background at the first landing place rather than written
// down here, so a new background colour needs no change as long as the images' corners follow it.
TEST_P(Seamless, LandsOnOneFlatColourThatItsCornersCarry) {
  const Landing& l = GetParam();
  const Image& bg = sheets[SheetBackground];
  Rgb flat = PixelAt(bg, l.dxFirst, l.dy);
  const SheetRegion& src = l.source;
  // Covers all the pixels the image can touch on its way. For walkerPlay that is x 380 to 617,
  // since the last place is 570 and the image is 48 wide.
  for (int y = l.dy; y < l.dy + src.height; ++y) {
    for (int x = l.dxFirst; x < l.dxLast + src.width; ++x) {
      ASSERT_EQ(PixelAt(bg, x, y), flat) << "background at " << x << "," << y;
    }
  }
  // panelTexts ends here: its source gives only the size of the area that must be flat, and -1
  // must not index sheets.
  if (l.sheet < 0) return;
  const Image& s = sheets[l.sheet];
  const int w = src.width, h = src.height;
  const int corners[4][2] = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
  for (const auto& c : corners) {
    EXPECT_EQ(PixelAt(s, src.x + c[0], src.y + c[1]), flat) << "corner " << c[0] << "," << c[1];
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Seamless, ::testing::ValuesIn(kLandings), support::CaseName());

TEST_F(ArtOutput, EachTileFaceIsItsPartOfThePicture) {
  const Image& tiles = sheets[SheetTiles];
  const Image& picture = sheets[SheetPicture];
  for (int t = 0; t < 16; ++t) {
    // Faces lie in one row on the tile sheet, while the picture is a 4x4 grid of 80-pixel parts.
    // Tile 6 starts at x 480 on the sheet and at (160, 80) in the picture.
    int px = 80 * (t % 4), py = 80 * (t / 4);
    // Away from the badge (top left) and the edge, the face is the picture itself.
    for (int y = 34; y < 74; ++y) {
      for (int x = 34; x < 74; ++x) {
        ASSERT_EQ(PixelAt(tiles, 80 * t + x, y), PixelAt(picture, px + x, py + y))
            << "tile " << t << " at " << x << "," << y;
      }
    }
    // The badge and the edge are drawn over it.
    EXPECT_NE(PixelAt(tiles, 80 * t + 17, 17), PixelAt(picture, px + 17, py + 17)) << t;
    // One pixel halfway down the left edge stands for the border. The check needs the picture to
    // have another colour at that spot, so a redrawn picture can make it fail.
    EXPECT_NE(PixelAt(tiles, 80 * t, 40), PixelAt(picture, px, py + 40)) << t;
  }
}

TEST_F(ArtOutput, PictureIsAScene) {
  // Each 80x80 part holds several distinct colours, not a flat field or a smooth ramp.
  const Image& picture = sheets[SheetPicture];
  for (int cell = 0; cell < 16; ++cell) {
    // The colours kept so far in this part. Sampling every second pixel gives 1600 samples for
    // each part.
    std::vector<Rgb> seen;
    for (int y = 0; y < 80; y += 2) {
      for (int x = 0; x < 80; x += 2) {
        Rgb p = PixelAt(picture, 80 * (cell % 4) + x, 80 * (cell / 4) + y);
        bool known = false;
        for (Rgb q : seen) {
          // Differences are summed over the three channels, and a sum of 60 or more from every
          // kept colour makes a new one. Against (100,100,100), (120,120,119) is 59 away and
          // counts as known, while (120,120,120) is new.
          known = known || (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 60);
        }
        if (!known) seen.push_back(p);
      }
    }
    EXPECT_GE(seen.size(), 4u) << "cell " << cell;
  }
}

// The check is EXPECT because ASSERT can only be used in a function returning void. After a failed
// read the test goes on with whatever is in bytes, so callers check the size or emptiness where it
// matters.
std::vector<unsigned char> Read(const fs::path& path) {
  std::vector<unsigned char> bytes;
  EXPECT_TRUE(ReadFileBytes(path.string(), bytes)) << path;
  return bytes;
}

// Both runs happen in one process, so state left over from the first run would show up as a
// difference too.
TEST(ArtRuns, TheSameBytesOnEveryRun) {
  fs::path first = FreshDir("first");
  fs::path second = FreshDir("second");
  std::string error;
  ASSERT_TRUE(WriteRunFiles(first.string(), error)) << error;
  ASSERT_TRUE(WriteRunFiles(second.string(), error)) << error;
  std::vector<std::string> files = {"rankS.dat"};
  for (const char* sheet : kSheetFileNames) files.push_back(std::string("bitmap/") + sheet);
  for (const std::string& f : files) {
    std::vector<unsigned char> a = Read(first / f);
    // Two empty files would compare equal, so emptiness is checked on its own.
    EXPECT_FALSE(a.empty()) << f;
    EXPECT_TRUE(a == Read(second / f)) << f;
  }
}

TEST_F(ArtOutput, RankTemplateHoldsFiveDatedPlacesInOrder) {
  std::vector<unsigned char> bytes = Read(dir / "rankS.dat");
  // Fatal, because the loop below reads through a raw pointer. Five records of 24 bytes make 120:
  // 19 characters of date and time, a zero byte and four bytes of seconds.
  ASSERT_EQ(bytes.size(), 120u);
  const std::string pattern = "dddd/dd/dd dd:dd:dd";
  // Starting from 0 also forces the first place to have a time above zero. The comparison is
  // strict, so two places may not tie.
  unsigned previous = 0;
  for (int k = 0; k < 5; ++k) {
    const unsigned char* record = bytes.data() + 24 * k;
    for (size_t i = 0; i < pattern.size(); ++i) {
      char c = static_cast<char>(record[i]);
      if (pattern[i] == 'd') {
        EXPECT_TRUE(c >= '0' && c <= '9') << "place " << k + 1 << " byte " << i;
      } else {
        EXPECT_EQ(c, pattern[i]) << "place " << k + 1 << " byte " << i;
      }
    }
    EXPECT_EQ(record[19], 0) << "place " << k + 1;
    // Lowest byte first: 44, 1, 0, 0 gives 44 + 256 = 300. The top byte is made unsigned before
    // the shift, since a value of 128 or more would reach the sign bit of an int.
    unsigned seconds = record[20] | (record[21] << 8) | (record[22] << 16) |
                       (static_cast<unsigned>(record[23]) << 24);
    EXPECT_GT(seconds, previous) << "place " << k + 1;
    previous = seconds;
  }
}

// Runs the seeding script through the shell and returns the status of std::system, where 0 is
// success. The quotes keep paths with spaces whole, and RUN_DIR has to be defined before -P for
// the script to see it.
int SeedRank(const fs::path& dir) {
  std::string command = std::string("\"") + KOBANZA_CMAKE + "\" -DRUN_DIR=\"" + dir.string() +
                        "\" -P \"" + KOBANZA_SEED_RANK + "\"";
  return std::system(command.c_str());
}

TEST(RunDirectory, RankFileComesFromTheTemplateOnlyWhenMissing) {
  fs::path dir = FreshDir("seed");
  std::string error;
  ASSERT_TRUE(WriteRunFiles(dir.string(), error)) << error;
  ASSERT_EQ(SeedRank(dir), 0);
  EXPECT_TRUE(Read(dir / "rank.dat") == Read(dir / "rankS.dat"));
  // A player's times survive the next build.
  std::vector<unsigned char> player(120, 7);
  // As long as the template but with other bytes, so a script that overwrote it would be caught by
  // the contents, not by the size.
  ASSERT_TRUE(WriteFileBytes((dir / "rank.dat").string(), player));
  // Repeats both steps of a build, since either of them could overwrite the player's file.
  ASSERT_TRUE(WriteRunFiles(dir.string(), error)) << error;
  ASSERT_EQ(SeedRank(dir), 0);
  EXPECT_TRUE(Read(dir / "rank.dat") == player);
}

}  // namespace
