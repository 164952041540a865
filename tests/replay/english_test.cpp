// The English edition, played through the replay driver: every screen and every box the game
// can show, with nothing Japanese in what is drawn or told, and the sheets with words loaded in
// their English files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/replay/game_script.h"
#include "tests/replay/harness.h"
#include "tests/support/case_name.h"

namespace replay_test {
namespace {

using support::PrintTo;
namespace fs = std::filesystem;

// A golden case's script with "lang en" among its first lines, cut before the line holding
// stop, then drawlog NAME.
Script EnglishGolden(const std::string& golden, const std::string& stop, const std::string& name) {
  std::ifstream in(std::string(KOBANZA_GOLDEN_DIR) + "/" + golden + ".script");
  Script script;
  script.Add("lang en");
  std::string line;
  while (std::getline(in, line) && line.find(stop) == std::string::npos) {
    if (line.rfind("start ", 0) == 0) {
      // start must stay the first line.
      script = Script();
      script.Add(line);
      script.Add("lang en");
      continue;
    }
    script.Add(line);
  }
  script.DrawLog(name);
  return script;
}

// Title, the reset and its notice, a game with the pause question, the clear screen, quit.
Script WholeGame() {
  constexpr unsigned kSeed = 1234;
  Script script;
  script.Add("start " + std::to_string(kSeed));
  script.Add("lang en");
  AppendPlaythrough(script, kSeed);
  script.Add("answer yes");
  script.Add("escape");
  return script;
}

// A game asking for the hint: the line while it is worked out, then the tile it names.
Script Hinted() {
  Script script;
  script.Add("lang en");
  script.Add("frames 1");
  AppendStartGame(script);
  script.Add("down h");
  script.Add("frames 1");
  script.DrawLog("asked");
  script.Add("up h");
  script.Add("frames 2");
  script.DrawLog("hinted");
  return script;
}

struct EnglishCase {
  const char* name;
  std::function<Script()> script;
  std::function<void(RunDir&)> setUp;
  std::vector<std::string> logs;
  int boxes;
  std::vector<std::string> mustShow;  // words some screen or box must hold
};

void NoSetUp(RunDir&) {}

const EnglishCase kCases[] = {
    {"WholeGame",
     WholeGame,
     NoSetUp,
     {"title", "play", "clear"},
     4,
     {"How to play", "Reset the ranking", "Paused", "moves", "Quit", "bitmap\\tip-en.bmp",
      "bitmap\\clear-en.bmp"}},
    {"Hint", Hinted, NoSetUp, {"asked", "hinted"}, 0, {"Hint: "}},
    {"HintedClear",
     [] { return EnglishGolden("hint_clear", "shot hint_clear", "clear"); },
     NoSetUp,
     {"clear"},
     0,
     {"hinted", "(par "}},
    {"RankingUnread",
     [] { return EnglishGolden("clear_unread", "dump clear_unread", "clear"); },
     [](RunDir& dir) { fs::create_directory(dir.File("rank.dat")); },
     {"clear"},
     1,
     {"could not be read", "Reason: "}},
    {"ResetRefused",
     [] { return EnglishGolden("reset_refused", "dump reset_refused", "title"); },
     [](RunDir& dir) { fs::create_directory(dir.File("rankS.dat")); },
     {"title"},
     2,
     {"could not be reset", "Reason: "}},
};

bool Ascii(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

class EnglishTest : public ::testing::TestWithParam<EnglishCase> {};

TEST_P(EnglishTest, DrawsAndTellsNothingJapanese) {
  const EnglishCase& c = GetParam();
  RunDir dir;
  ASSERT_TRUE(dir.CopyArtwork()) << "the build's artwork is missing";
  c.setUp(dir);
  const Script script = c.script();
  const RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::string everything;
  for (const std::string& log : c.logs) {
    const std::vector<std::string> lines = dir.Lines(log + ".log");
    ASSERT_FALSE(lines.empty()) << log;
    for (const std::string& line : lines) {
      everything += line + "\n";
      EXPECT_TRUE(Ascii(line)) << log << ": " << line;
      // The sheets with words come from their English files.
      for (const char* lettered : {"bitmap\\tip.bmp", "bitmap\\clear.bmp"}) {
        EXPECT_EQ(line.find(lettered), std::string::npos) << log << ": " << line;
      }
    }
  }
  const std::vector<BoxShown> boxes = BoxesShown(result);
  EXPECT_EQ(static_cast<int>(boxes.size()), c.boxes) << result.out;
  for (const BoxShown& box : boxes) {
    everything += box.caption + " | " + box.text + "\n";
    EXPECT_TRUE(Ascii(box.caption + box.text)) << box.caption << " | " << box.text;
  }
  for (const std::string& words : c.mustShow) {
    EXPECT_NE(everything.find(words), std::string::npos) << words << " in:\n" << everything;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, EnglishTest, ::testing::ValuesIn(kCases), support::CaseName());

}  // namespace
}  // namespace replay_test
