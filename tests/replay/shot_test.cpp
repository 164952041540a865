// The window's picture: what the last frame copied, as a player would see it.
#include <gtest/gtest.h>

#include "tests/replay/game_script.h"
#include "tests/replay/harness.h"

namespace replay_test {
namespace {

// Plays scripted runs of the game and checks the BMP files they leave. A test appends commands to
// a Script, with shot commands at the moments of interest. RunDir then plays the whole script in
// one go, and only afterwards are the pictures read back and probed at chosen pixels. Pixel
// positions follow from a board that starts at (48, 48) with 80-pixel cells.
std::string Hex(std::uint32_t colour) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", colour);
  return text;
}

// Colours are compared as hex text so that a failure prints them as RRGGBB rather than as decimal
// numbers.
void ExpectPixel(const Picture& shot, int x, int y, std::uint32_t colour, const std::string& what) {
  EXPECT_EQ(Hex(shot.At(x, y)), Hex(colour)) << what << " at (" << x << ", " << y << ")";
}

// The checks here are EXPECTs, so a picture is returned even when one fails; callers assert that
// it has pixels before reading any.
Picture Shot(const RunDir& dir, const std::string& name) {
  Picture shot;
  EXPECT_TRUE(ReadBmp24(dir.File(name), shot)) << name << " is no 24-bit BMP";
  EXPECT_EQ(shot.width, 678);
  EXPECT_EQ(shot.height, 416);
  return shot;
}

TEST(ShotTest, ScenesShowTheirSheets) {
  constexpr unsigned kSeed = 31;
  // Works out from the seed where the game's shuffle leaves each tile and the gap, so the play
  // picture can be checked without asking the game.
  const ShuffleWalk walk = RecomputeShuffle(kSeed);
  RunDir dir;
  dir.WriteFixtureSheets();
  Script script;
  script.Add("start " + std::to_string(kSeed));
  script.Add("frames 1");
  int title = script.Add("shot title.bmp");
  AppendStartGame(script);
  int play = script.Add("shot play.bmp");
  AppendUndoWalk(script, walk);
  // The undo ends with the board solved; this frame lets the clear scene draw before the shot.
  script.Add("frames 1");
  int clear = script.Add("shot clear.bmp");
  script.Add("close");
  int closed = script.Add("shot closed.bmp");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;

  Picture shot = Shot(dir, "title.bmp");
  ASSERT_FALSE(shot.pixels.empty());
  ExpectPixel(shot, 5, 5, kFixtureBackground, script.Where(title) + ": background");
  ExpectPixel(shot, 42, 42, kFixtureFrame, script.Where(title) + ": board frame");
  for (int cell = 0; cell < 16; ++cell) {
    // Probes the centre of each cell: cell 6 is column 2, row 1, so its pixel is (248, 168). The
    // title shows the tiles in order, so the cell number is also the tile number.
    ExpectPixel(shot, 48 + 80 * (cell % 4) + 40, 48 + 80 * (cell / 4) + 40, FixtureTileColour(cell),
                script.Where(title) + ": tile " + std::to_string(cell));
  }

  shot = Shot(dir, "play.bmp");
  ASSERT_FALSE(shot.pixels.empty());
  const int gapX = 48 + 80 * walk.gapCol;
  const int gapY = 48 + 80 * walk.gapRow;
  // The cursor's mask keeps what lies inside its edge: the empty board under the gap.
  ExpectPixel(shot, gapX + 40, gapY + 40, kFixtureFrame, script.Where(play) + ": the gap");
  ExpectPixel(shot, gapX + 1, gapY + 1, kFixtureCursorEdge, script.Where(play) + ": cursor edge");
  for (int cell = 0; cell < 16; ++cell) {
    // Value 15 is the gap, already checked above.
    if (walk.board[cell] == 15) continue;
    ExpectPixel(shot, 48 + 80 * (cell % 4) + 40, 48 + 80 * (cell / 4) + 40,
                FixtureTileColour(walk.board[cell]),
                script.Where(play) + ": cell " + std::to_string(cell));
  }

  shot = Shot(dir, "clear.bmp");
  ASSERT_FALSE(shot.pixels.empty());
  ExpectPixel(shot, 60, 60, kFixturePicture, script.Where(clear) + ": the picture");
  ExpectPixel(shot, 360, 360, kFixturePicture, script.Where(clear) + ": the picture");

  // After the window is gone the last picture is still there to write.
  Picture last = Shot(dir, "closed.bmp");
  // Here shot still holds clear.bmp, so the two pictures must agree in every pixel.
  EXPECT_EQ(last.pixels, shot.pixels) << script.Where(closed);
}

// With the generated artwork, the title shows the sheets' own pixels.
TEST(ShotTest, TitleWithTheArtwork) {
  RunDir dir;
  if (!dir.CopyArtwork()) GTEST_SKIP() << "the build has not generated run/bitmap yet";
  Picture background;
  Picture tiles;
  ASSERT_TRUE(ReadBmp24(dir.File("bitmap/background.bmp"), background));
  ASSERT_TRUE(ReadBmp24(dir.File("bitmap/number.bmp"), tiles));
  Script script;
  script.Add("frames 1");
  int line = script.Add("shot title.bmp");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  Picture shot = Shot(dir, "title.bmp");
  ASSERT_FALSE(shot.pixels.empty());
  ExpectPixel(shot, 5, 400, background.At(5, 400), script.Where(line) + ": background");
  for (int cell = 0; cell < 16; ++cell) {
    for (int probe : {10, 40, 70}) {
      // The sheet holds its tiles in one row, 80 pixels apart. For cell 5 and probe 10, screen
      // pixel (138, 138) must match sheet pixel (410, 10).
      ExpectPixel(shot, 48 + 80 * (cell % 4) + probe, 48 + 80 * (cell / 4) + probe,
                  tiles.At(80 * cell + probe, probe),
                  script.Where(line) + ": tile " + std::to_string(cell));
    }
  }
}

}  // namespace
}  // namespace replay_test
