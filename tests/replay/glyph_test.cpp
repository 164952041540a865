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

// "MS Pゴシック" as the game passes it: Shift-JIS bytes.
const char* const kFaceNameCp932 = "MS P\x83\x53\x83\x56\x83\x62\x83\x4E";

// The text of a "text DST X Y TEXT" line: everything after the fourth space, spaces kept.
std::string TextOf(const std::string& line) {
  std::size_t at = 0;
  for (int i = 0; i < 4 && at != std::string::npos; ++i) at = line.find(' ', at + 1);
  return at == std::string::npos ? "" : line.substr(at + 1);
}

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
  script.Add("frames 1");
  script.DrawLog("title");
  // The reset, so that the panel shows stored dates and the new result's.
  script.Add("answer yes");
  script.Add("answer ok");
  script.Add("down d");
  script.Add("frames 1");
  script.Add("up d");
  AppendStartGame(script);
  script.Add("frames 2");
  script.DrawLog("play");
  AppendPauseAnswer(script, "no");
  AppendUndoWalk(script, RecomputeShuffle(kSeed));
  script.Add("frames 1");
  script.DrawLog("clear");
  script.Add("answer no");
  script.Add("escape");
  script.Add("answer yes");
  script.Add("escape");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;

  std::set<std::string> texts;
  for (const char* log : {"title.log", "play.log", "clear.log"}) {
    int count = 0;
    for (const std::string& line : dir.Lines(log)) {
      if (line.rfind("text ", 0) != 0) continue;
      texts.insert(TextOf(line));
      ++count;
    }
    EXPECT_GT(count, 0) << log << " drew no text";
  }
  int boxes = 0;
  for (const std::string& line : result.OutLines()) {
    if (line.rfind("box ", 0) != 0) continue;
    std::size_t bar = line.find(" | ");
    ASSERT_NE(bar, std::string::npos) << line;
    texts.insert(line.substr(4, bar - 4));
    texts.insert(line.substr(bar + 3));
    ++boxes;
  }
  EXPECT_EQ(boxes, 5) << result.out;  // reset question and notice, pause, two quit questions

  const std::string face = core::ResolveFontFile(kFaceNameCp932);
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
      EXPECT_TRUE(core::FaceCovers(face, character))
          << face << " has no glyph for '" << character << "' in \"" << text << "\"";
      i += length;
    }
  }
}

}  // namespace
}  // namespace replay_test
