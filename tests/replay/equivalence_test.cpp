// The two drawing paths agree on the whole game: random replays through every screen (boxes
// opened and answered, deactivation, stalls, the clock's wrap, a sheet missing) run once
// drawing only what changed and once with the full redraw, and the window's picture must be the
// same after every frame, as must the draw logs and the boxes. So do the two loops: the one that
// sleeps through frames whose picture stays, and the one that draws every frame, on replays
// with long stretches without input; every presented picture, dump, draw log, shot and ranking
// file must match. KOBANZA_EQUIVALENCE_FRAMES sets the frames of each replay for a longer run by
// hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/replay/game_script.h"
#include "tests/replay/harness.h"
#include "tests/support/case_name.h"

namespace replay_test {
namespace {

enum Key { KeyUp, KeyDown, KeyLeft, KeyRight, KeyA, KeyS, KeyD, kKeys };
const char* const kKeyNames[kKeys] = {"up", "down", "left", "right", "a", "s", "d"};
enum Scene { Title, Play, Clear };
constexpr int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

const char* const kSheets[] = {"background.bmp", "waku.bmp",  "number.bmp", "mark.bmp",
                               "tip.bmp",        "piece.bmp", "clear.bmp",  "tobbles.bmp",
                               "quends.bmp",     "bitmap.bmp"};

// What the game will do with the keys, as far as the script must know it: the scene, the board,
// the cursor and the shuffles to come.
struct Model {
  Scene scene = Title;
  std::array<int, 16> board{};
  int col = 0, row = 0;
  bool shuffled = false;
  std::vector<std::pair<int, int>> gaps;  // the gap's cells since the ordered board
  std::vector<ShuffleWalk> walks;
  std::size_t nextWalk = 0;
  bool down[kKeys] = {};
  bool polled[kKeys] = {};

  bool Solved() const {
    for (int i = 0; i < 16; ++i)
      if (board[i] != i) return false;
    return true;
  }
  void Shuffle(unsigned seed) {
    // The game's generator runs on from game to game; a longer replay needs more of its walks.
    if (nextWalk == walks.size())
      walks = RecomputeShuffles(seed, static_cast<int>(2 * walks.size() + 8));
    const ShuffleWalk walk = walks[nextWalk++];
    board = walk.board;
    int c = 3, r = 3;
    gaps = {{c, r}};
    for (int m : walk.moves) {
      c += kSteps[m][0];
      r += kSteps[m][1];
      gaps.push_back({c, r});
    }
    col = walk.gapCol;
    row = walk.gapRow;
    shuffled = true;
  }
  void Slide(int c, int r) {
    for (const auto& step : kSteps) {
      const int nc = c + step[0], nr = r + step[1];
      if (nc < 0 || nc > 3 || nr < 0 || nr > 3 || board[nr * 4 + nc] != 15) continue;
      std::swap(board[nr * 4 + nc], board[r * 4 + c]);
      gaps.push_back({c, r});
      return;
    }
  }
  void ToTitle() {
    scene = Title;
    shuffled = false;
    for (int i = 0; i < 16; ++i) board[i] = i;
    col = row = 0;
  }
};

// Writes a random script while keeping the model in step with it.
class Generator {
 public:
  // restful: long stretches without input on every screen, and a dump wherever a log is taken.
  Generator(unsigned seed, unsigned start, int frames, bool restful = false)
      : rng_(seed), start_(start), budget_(frames), restful_(restful) {
    model_.walks = RecomputeShuffles(start, 8);
    for (int i = 0; i < 16; ++i) model_.board[i] = i;
    script_.Add("start " + std::to_string(start));
  }

  // Plays until the budget is spent: random screens, every scene visited in turn.
  void Write() {
    while (frames_ < budget_) {
      if (model_.scene == Title) {
        Wander(Below(4) + 1);
        Press({KeyA});  // a game starts
      } else if (model_.scene == Play) {
        Wander(Below(12) + 2);
        if (Below(5) == 0) Idle(Below(700) + 100);  // long enough for the mascots to rest
        if (Below(3) != 0) Solve();
      } else {
        ++clears_;
        script_.Dump("clear" + std::to_string(clears_));
        Wander(Below(3) + 1);
        Press({KeyA});
      }
    }
    script_.DrawLog("final");
    script_.Add("shot final.bmp");
    if (Below(2) == 0) {
      script_.Add("answer yes");
      script_.Add("escape");
    }
  }

  const Script& Text() const { return script_; }
  int Clears() const { return clears_; }
  int Frames() const { return frames_; }

 private:
  int Below(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

  // Sets the keys, then runs frames; the first frame sees the presses.
  void Step(const std::vector<Key>& keys, int frames) {
    bool want[kKeys] = {};
    for (Key k : keys) want[k] = true;
    std::string downs, ups;
    for (int k = 0; k < kKeys; ++k) {
      if (want[k] && !model_.down[k]) downs += std::string(" ") + kKeyNames[k];
      if (!want[k] && model_.down[k]) ups += std::string(" ") + kKeyNames[k];
      model_.down[k] = want[k];
    }
    if (!ups.empty()) script_.Add("up" + ups);
    if (!downs.empty()) script_.Add("down" + downs);
    QueueAnswers();
    script_.Add("frames " + std::to_string(frames));
    for (int f = 0; f < frames; ++f) Frame();
    frames_ += frames;
    if (frames_ / 600 != logged_) {
      logged_ = frames_ / 600;
      script_.DrawLog("log" + std::to_string(logged_));
      if (restful_) script_.Dump("state" + std::to_string(logged_));
    }
  }

  // A press for one frame, released in the next.
  void Press(const std::vector<Key>& keys) {
    Step(keys, 1);
    Step({}, 1 + (Below(4) == 0 ? Below(20) : 0));
  }

  void Idle(int frames) { Step({}, frames); }

  // The boxes the next frame opens, answered before it runs.
  void QueueAnswers() {
    bool pressed[kKeys];
    for (int k = 0; k < kKeys; ++k) pressed[k] = model_.down[k] && !model_.polled[k];
    pauseYes_ = false;
    if (model_.scene == Title && pressed[KeyD]) {
      const bool yes = Below(2) == 0;
      script_.Add(Answer(yes ? "yes" : "no"));
      if (yes) script_.Add(Answer("ok"));  // the notice that the ranking was reset
    }
    const bool playing = model_.scene == Play || (model_.scene == Title && pressed[KeyA]);
    if (playing && pressed[KeyS]) {
      pauseYes_ = Below(3) == 0;
      script_.Add(Answer(pauseYes_ ? "yes" : "no"));
    }
  }

  std::string Answer(const char* answer) {
    return std::string("answer ") + answer +
           (Below(3) == 0 ? " " + std::to_string(Below(3000)) : "");
  }

  // One frame tick of the game, as far as the script cares.
  void Frame() {
    bool pressed[kKeys];
    for (int k = 0; k < kKeys; ++k) {
      pressed[k] = model_.down[k] && !model_.polled[k];
      model_.polled[k] = model_.down[k];
    }
    if (model_.scene == Title) {
      if (!pressed[KeyA]) return;
      if (!model_.shuffled) model_.Shuffle(start_);
      model_.scene = Play;
    }
    if (model_.scene == Clear) {
      if (pressed[KeyA]) model_.ToTitle();
      return;
    }
    const int col = model_.col, row = model_.row;
    if (pressed[KeyUp]) model_.row = std::max(0, model_.row - 1);
    if (pressed[KeyDown]) model_.row = std::min(3, model_.row + 1);
    if (pressed[KeyLeft]) model_.col = std::max(0, model_.col - 1);
    if (pressed[KeyRight]) model_.col = std::min(3, model_.col + 1);
    if (pressed[KeyA]) model_.Slide(col, row);
    if (pressed[KeyS]) {
      if (pauseYes_) model_.ToTitle();
      return;
    }
    if (model_.Solved()) model_.scene = Clear;
  }

  // Random input for a while: presses, held keys, combinations, stalls, boxes, activation.
  void Wander(int steps) {
    for (int i = 0; i < steps && frames_ < budget_; ++i) {
      if (restful_ && Below(3) == 0) {
        // Cut at random, so a dump or a log also lands inside a rest.
        const int frames = Below(400) + 20;
        Idle(frames);
        if (Below(2) == 0) script_.Dump("rest" + std::to_string(++rests_));
        if (Below(2) == 0) script_.DrawLog("rest" + std::to_string(rests_));
        continue;
      }
      switch (Below(11)) {
        case 0:
        case 1:
        case 2:
          Press({static_cast<Key>(Below(4))});
          break;
        case 3:
          Press({KeyA});
          break;
        case 4:
          Press({static_cast<Key>(Below(4)), Below(2) == 0 ? KeyA : static_cast<Key>(Below(4))});
          break;
        case 5:
          Step({static_cast<Key>(Below(kKeys - 1))}, Below(30) + 2);
          Step({}, 1);
          break;
        case 6:
          Idle(Below(60) + 1);
          break;
        case 7:
          if (model_.scene != Clear && Below(2) == 0) {
            Press({model_.scene == Title ? KeyD : KeyS});
          } else {
            script_.Add(Answer("no"));
            script_.Add("escape");
          }
          break;
        case 8:
          script_.Add("deactivate");
          script_.Add("idle " + std::to_string(Below(5000)));
          script_.Add("activate");
          break;
        case 9:
          script_.Add("idle " + std::to_string(Below(1500)));
          Idle(Below(5) + 1);
          break;
        default:
          Step({static_cast<Key>(Below(4)), static_cast<Key>(Below(4))}, Below(3) + 1);
          Step({}, 1);
          break;
      }
    }
  }

  // Walks the gap back along its cells until the board is ordered.
  void Solve() {
    while (model_.scene == Play && model_.gaps.size() > 1 && frames_ < budget_ * 2) {
      const auto target = model_.gaps[model_.gaps.size() - 2];
      while (model_.col != target.first || model_.row != target.second) {
        Key k = model_.col < target.first    ? KeyRight
                : model_.col > target.first  ? KeyLeft
                : model_.row < target.second ? KeyDown
                                             : KeyUp;
        Step({k}, 1);
        Step({}, 1);
      }
      const std::size_t before = model_.gaps.size();
      Step({KeyA}, 1);
      Step({}, 1);
      // The slide added the cell it came from; both it and the undone one are gone now.
      if (model_.gaps.size() == before + 1) model_.gaps.resize(before - 1);
    }
  }

  std::mt19937 rng_;
  unsigned start_;
  int budget_;
  Model model_;
  Script script_;
  int frames_ = 0;
  int logged_ = 0;
  int clears_ = 0;
  bool pauseYes_ = false;
  bool restful_;
  int rests_ = 0;
};

struct EquivalenceCase {
  const char* name;
  unsigned seed;
  unsigned start;    // the clock at start: near 2^32 it wraps during the replay
  int missingSheet;  // -1: all ten sheets are there
};

const EquivalenceCase kCases[] = {
    {"AllSheets", 11, 1234, -1},
    {"ClockWraps", 22, 4294967295u - 20000, -1},
    {"BackgroundMissing", 33, 77, 0},
    {"TilesMissing", 44, 5000, 2},
    {"GlyphsMissing", 55, 4294967295u - 90000, 4},
};

int FramesPerReplay() {
  const char* value = std::getenv("KOBANZA_EQUIVALENCE_FRAMES");
  return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : 4200;
}

struct Hashes {
  std::vector<std::string> lines;  // "FRAME LINE HASH"
};

Hashes ReadHashes(const std::string& path) {
  Hashes hashes;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) hashes.lines.push_back(line);
  return hashes;
}

void PrepareDir(RunDir& dir, int missingSheet) {
  ASSERT_TRUE(dir.CopyArtwork()) << "build the artwork first";
  if (missingSheet >= 0)
    std::filesystem::remove(dir.File(std::string("bitmap/") + kSheets[missingSheet]));
  // Times no replay beats: a result never shows its date, which is the real clock's.
  const std::string places = RankFileBytes({{"2025/01/01 00:00:00", 1},
                                            {"2025/01/02 00:00:00", 2},
                                            {"2025/01/03 00:00:00", 3},
                                            {"2025/01/04 00:00:00", 4},
                                            {"2025/01/05 00:00:00", 5}});
  dir.WriteBytes("rank.dat", places);
  dir.WriteBytes("rankS.dat", places);
}

using support::PrintTo;

// The most frames the loop sleeps through at once: a second of the play screen's clock.
constexpr int kLongestRest = 64;

// The files a replay leaves for comparison: dumps, draw logs, shots and the ranking.
std::vector<std::string> ComparedFiles(const RunDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    for (const char* end : {".log", ".json", ".bmp", ".dat"}) {
      const std::string tail(end);
      if (name.size() > tail.size() && name.substr(name.size() - tail.size()) == tail)
        names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The script up to the given frame of one of its frames lines, then a shot of that frame.
Script UpToFrame(const Script& script, int line, int frameOfLine, const std::string& shot) {
  Script cut;
  std::istringstream lines(script.Text());
  std::string text;
  for (int n = 1; std::getline(lines, text) && n < line; ++n) cut.Add(text);
  cut.Add("frames " + std::to_string(frameOfLine));
  cut.Add("shot " + shot);
  return cut;
}

class EquivalenceTest : public ::testing::TestWithParam<EquivalenceCase> {};

TEST_P(EquivalenceTest, SamePictureAfterEveryFrame) {
  const EquivalenceCase& c = GetParam();
  Generator generator(c.seed, c.start, FramesPerReplay());
  generator.Write();
  const Script& script = generator.Text();
  RunDir damage, full;
  PrepareDir(damage, c.missingSheet);
  PrepareDir(full, c.missingSheet);
  const RunResult a = damage.Run(script, {"KOBANZA_FRAME_HASHES=" + damage.File("hashes.txt")});
  const RunResult b = full.Run(
      script, {"KOBANZA_FRAME_HASHES=" + full.File("hashes.txt"), "KOBANZA_FULL_REDRAW=1"});
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(a.out, b.out) << "the boxes differ";
  EXPECT_GE(generator.Clears(), 1) << "the replay never reached the clear screen";
  for (int i = 1; i <= generator.Clears(); ++i) {
    EXPECT_EQ(damage.Dump("clear" + std::to_string(i))["scene"], "2") << "clear " << i;
  }

  const Hashes ha = ReadHashes(damage.File("hashes.txt")), hb = ReadHashes(full.File("hashes.txt"));
  ASSERT_FALSE(hb.lines.empty());
  ASSERT_GE(std::stoi(hb.lines.back()), generator.Frames() - kLongestRest);
  ASSERT_EQ(ha.lines.size(), hb.lines.size());
  int lineStart = 0, lastLine = 0;
  for (std::size_t i = 0; i < ha.lines.size(); ++i) {
    std::istringstream fields(hb.lines[i]);
    int frame = 0, line = 0;
    fields >> frame >> line;
    if (line != lastLine) lineStart = frame;
    lastLine = line;
    if (ha.lines[i] == hb.lines[i]) continue;
    const Script cut = UpToFrame(script, line, frame - lineStart + 1, "differs.bmp");
    damage.Run(cut);
    full.Run(cut, {"KOBANZA_FULL_REDRAW=1"});
    FAIL() << "frame " << frame << " differs, " << script.Where(line)
           << "; the pictures: " << damage.File("differs.bmp") << " and, with the full redraw, "
           << full.File("differs.bmp");
  }
  for (const auto& entry : std::filesystem::directory_iterator(damage.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 4 && name.substr(name.size() - 4) == ".log") {
      EXPECT_EQ(damage.Lines(name), full.Lines(name)) << name;
    }
  }
  EXPECT_EQ(damage.ReadBytes("final.bmp"), full.ReadBytes("final.bmp"));
}

struct LoopRuns {
  Hashes resting;
  Hashes every;
};

// Runs the script in both loops. Frame by frame, the resting loop presents a subset of the
// every-frame loop's pictures, each the same as the one presented for that frame there; the
// boxes, dumps, draw logs, shots and ranking files are the same.
LoopRuns CompareLoops(const Script& script, RunDir& resting, RunDir& every) {
  const RunResult a = resting.Run(script, {"KOBANZA_FRAME_HASHES=" + resting.File("hashes.txt")});
  const RunResult b = every.Run(
      script, {"KOBANZA_FRAME_HASHES=" + every.File("hashes.txt"), "KOBANZA_EVERY_FRAME=1"});
  EXPECT_EQ(a.exitCode, 0) << a.err;
  EXPECT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(a.out, b.out) << "the boxes differ";
  LoopRuns runs{ReadHashes(resting.File("hashes.txt")), ReadHashes(every.File("hashes.txt"))};
  std::map<int, std::string> byFrame;
  for (const std::string& line : runs.every.lines) byFrame[std::stoi(line)] = line;
  std::map<int, std::string> restingByFrame;
  for (const std::string& line : runs.resting.lines) {
    restingByFrame[std::stoi(line)] = line;
    const auto match = byFrame.find(std::stoi(line));
    std::istringstream fields(line);
    int frame = 0, scriptLine = 0;
    fields >> frame >> scriptLine;
    if (match == byFrame.end() || match->second != line) {
      ADD_FAILURE() << "frame " << frame << " differs, " << script.Where(scriptLine);
      break;
    }
  }
  // And no change is slept through: a frame whose picture differs from the one before is drawn.
  std::string before;
  for (const std::string& line : runs.every.lines) {
    const std::string picture = line.substr(line.rfind(' ') + 1);
    std::istringstream fields(line);
    int frame = 0, scriptLine = 0;
    fields >> frame >> scriptLine;
    if (picture != before && restingByFrame.count(frame) == 0) {
      ADD_FAILURE() << "frame " << frame << " changes the picture but was slept through, "
                    << script.Where(scriptLine);
      break;
    }
    before = picture;
  }
  const std::vector<std::string> files = ComparedFiles(every);
  EXPECT_EQ(ComparedFiles(resting), files);
  for (const std::string& name : files) {
    EXPECT_TRUE(resting.ReadBytes(name) == every.ReadBytes(name)) << name << " differs";
  }
  return runs;
}

TEST_P(EquivalenceTest, RestingLoopMatchesEveryFrame) {
  const EquivalenceCase& c = GetParam();
  Generator generator(c.seed + 1, c.start, FramesPerReplay(), true);
  generator.Write();
  RunDir resting, every;
  PrepareDir(resting, c.missingSheet);
  PrepareDir(every, c.missingSheet);
  const LoopRuns runs = CompareLoops(generator.Text(), resting, every);
  ASSERT_GE(static_cast<int>(runs.every.lines.size()), generator.Frames());
  // Resting must have slept through a good part of the long stretches, or it tests nothing;
  // without the background every frame thickens the texts, so every frame is drawn.
  if (c.missingSheet != 0) {
    EXPECT_LT(runs.resting.lines.size() * 10, runs.every.lines.size() * 9)
        << "the loop hardly rested";
  }
}

// What the random replays leave out: the hint's mark running out during a rest, the walker's
// whole rest on the clock, a dump inside a rest, the joystick.
TEST(LoopEquivalenceTest, HintMarkAndMascotRest) {
  Script script;
  script.Add("start 1000");
  script.Add("frames 3");
  AppendStartGame(script);
  // The walker's three walks take 285 frames; then it rests and only the clock and the blink
  // change the picture.
  script.Add("frames 300");
  for (const char* key : {"h", "right", "h"}) {
    script.Add(std::string("down ") + key);
    script.Add("frames 1");
    script.Add(std::string("up ") + key);
    // Uneven, so the mark does not end where the blink or the mascots change anyway.
    script.Add("frames 9");
    script.Dump(std::string("after_") + key);
  }
  script.Add("frames 45");
  script.Dump("mark_ending");
  script.DrawLog("mark_ending");
  script.Add("frames 30");
  script.Dump("mark_gone");
  script.Add("shot mark_gone.bmp");
  for (int i = 0; i < 12; ++i) {
    script.Add("frames " + std::to_string(97 + 13 * i));
    script.Dump("rest" + std::to_string(i));
    script.DrawLog("rest" + std::to_string(i));
  }
  script.Add("joystick 32767 32767 0");
  script.Add("frames 50");
  script.Add("joystick 60000 32767 0");
  script.Add("frames 3");
  script.Add("joystick 32767 32767 0");
  script.Add("frames 90");
  script.Dump("joystick");
  script.Add("shot final.bmp");
  RunDir resting, every;
  PrepareDir(resting, -1);
  PrepareDir(every, -1);
  const LoopRuns runs = CompareLoops(script, resting, every);
  EXPECT_EQ(resting.Dump("after_h").at("hintUsed"), "1");
  EXPECT_LT(runs.resting.lines.size() * 2, runs.every.lines.size()) << "the loop hardly rested";
}

INSTANTIATE_TEST_SUITE_P(Replays, EquivalenceTest, ::testing::ValuesIn(kCases),
                         support::CaseName());

}  // namespace
}  // namespace replay_test
