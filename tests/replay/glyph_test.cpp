// Every text a whole playthrough shows, on screen or in a message box, has glyphs in the
// face the game's font resolves to.
#include <gtest/gtest.h>

#include <set>

#include "platform/posix/posix.h"
#include "platform/raster/raster.h"
#include "tests/replay/game_script.h"
#include "tests/replay/harness.h"

namespace replay_test {
namespace {

TEST(GlyphTest, EveryShownTextHasGlyphs) {
  constexpr unsigned kSeed = 1234;
  RunDir dir;
  dir.WriteFixtureSheets();
  dir.WriteBytes(
      "rankS.dat",
      RankFileBytes(
          {{"2000/01/01 00:00:00", 500}, {"a", 600}, {"b", 700}, {"c", 800}, {"d", 900}}));
  Script script;
  script.Add("start " + std::to_string(kSeed));
  // With the reset, so that the panel shows stored dates and the new result's.
  AppendPlaythrough(script, kSeed);
  script.Add("answer no");
  script.Add("escape");
  script.Add("answer yes");
  script.Add("escape");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;

  std::set<std::string> texts;
  for (const char* log : {"title.log", "play.log", "clear.log"}) {
    const std::vector<DrawnText> drawn = DrawnTexts(dir.Lines(log));
    EXPECT_FALSE(drawn.empty()) << log << " drew no text";
    for (const DrawnText& t : drawn) texts.insert(t.text);
  }
  const std::vector<BoxShown> boxes = BoxesShown(result);
  for (const BoxShown& box : boxes) {
    texts.insert(box.caption);
    texts.insert(box.text);
  }
  // The reset question and notice, pause, two quit questions.
  EXPECT_EQ(boxes.size(), 5u) << result.out;

  const std::string face = GameFaceFile();
  ASSERT_FALSE(face.empty()) << "no font file for the game's face";
  for (const std::string& text : texts) {
    for (std::size_t i = 0; i < text.size();) {
      // One character at a time, so a failure names the one without a glyph.
      std::size_t length = 1;
      unsigned char lead = static_cast<unsigned char>(text[i]);
      if (lead >= 0xF0)
        length = 4;
      else if (lead >= 0xE0)
        length = 3;
      else if (lead >= 0xC0)
        length = 2;
      std::string character = text.substr(i, length);
      EXPECT_TRUE(raster::FaceCovers(face, character))
          << face << " has no glyph for '" << character << "' in \"" << text << "\"";
      i += length;
    }
  }
}

}  // namespace
}  // namespace replay_test
