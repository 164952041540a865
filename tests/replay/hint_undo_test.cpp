// The move counter, undo, the hint and the par, through the real game on the script backend;
// and a game without usable tables, which plays on without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "solver/pattern_tables.h"
#include "solver/solver.h"
#include "tests/replay/game_script.h"
#include "tests/replay/harness.h"
#include "tests/support/case_name.h"
#include "tools/solve/pattern_file.h"

namespace replay_test {
namespace {

namespace fs = std::filesystem;

// Plays seeded games through the replay driver and checks the state it dumps along the way. The
// shuffle is recomputed from the seed in the test itself, because the whole script must be written
// before the driver starts and depends on where the gap will be. Each test builds its script, runs
// it once and only then compares the dumps, using the kept line numbers to name the failing step.
// The hint test also solves the board in the test process for the expected par, while the
// damaged-table cases solve theirs by walking the shuffle back.
constexpr unsigned kSeed = 20250401;

// The frame between the two lines lets the game run once with the key down; the release makes the
// next press of the same key a new one.
void Press(Script& script, const std::string& key) {
  script.Add("down " + key);
  script.Add("frames 1");
  script.Add("up " + key);
}

// Builds the keys and decimal texts that ExpectFields looks for, "board.0" to "board.15".
std::map<std::string, std::string> BoardFields(const std::array<int, 16>& board) {
  std::map<std::string, std::string> fields;
  for (int i = 0; i < 16; ++i) fields["board." + std::to_string(i)] = std::to_string(board[i]);
  return fields;
}

// The reverse of BoardFields; a dump without one of the cells throws from at().
std::array<int, 16> BoardOf(const Json& dump) {
  std::array<int, 16> board;
  for (int i = 0; i < 16; ++i) board[i] = std::stoi(dump.at("board." + std::to_string(i)));
  return board;
}

int OptimalLength(const std::array<int, 16>& board) {
  EXPECT_EQ(LoadPatternFile(KOBANZA_PATTERNS_FILE), "");
  std::int32_t cells[16];
  for (int i = 0; i < 16; ++i) cells[i] = board[i];
  solver::Solution solution;
  EXPECT_TRUE(solver::SolveOptimal(cells, &solution));
  return solution.length;
}

// Two slides away from the walls, then undo by Z and Backspace back to the shuffled board,
// and one more undo that finds nothing to take back.
TEST(UndoTest, GoesBackToTheShuffledBoardAndNoFurther) {
  const ShuffleWalk walk = RecomputeShuffle(kSeed);
  RunDir dir;
  dir.WriteFixtureSheets();
  Script script;
  script.Add("start " + std::to_string(kSeed));
  script.Add("frames 1");
  Press(script, "z");  // on the title: nothing to undo, no game started
  int title = script.Dump("title");
  AppendStartGame(script);
  Press(script, "backspace");  // the shuffled board is as far back as undo goes
  int started = script.Dump("started");
  // The cursor starts on the gap, so one step puts it on a neighbouring tile, which A then slides
  // into the gap. With the gap in column 0 there is nothing to the left, so the step goes right.
  Press(script, walk.gapCol > 0 ? "left" : "right");
  Press(script, "a");
  int one = script.Dump("one");
  // The first slide was sideways and left the gap under the cursor, in the same row, so the walk's
  // gapRow still tells which way is free. Turning the corner also keeps the second slide from
  // reversing the first.
  Press(script, walk.gapRow > 0 ? "up" : "down");
  Press(script, "a");
  int two = script.Dump("two");
  Press(script, "z");
  int undoneOnce = script.Dump("undone1");
  Press(script, "backspace");
  int undoneTwice = script.Dump("undone2");
  Press(script, "z");
  int nothingLeft = script.Dump("undone3");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");

  ExpectFields(dir.Dump("title"), {{"scene", "0"}, {"shuffled", "0"}, {"moves", "0"}},
               script.Where(title));
  std::map<std::string, std::string> shuffled = BoardFields(walk.board);
  shuffled["moves"] = "0";
  ExpectFields(dir.Dump("started"), shuffled, script.Where(started));
  const Json afterOne = dir.Dump("one");
  EXPECT_NE(BoardOf(afterOne), walk.board) << script.Where(one);
  EXPECT_EQ(afterOne.at("moves"), "1") << script.Where(one);
  const Json afterTwo = dir.Dump("two");
  EXPECT_NE(BoardOf(afterTwo), BoardOf(afterOne)) << script.Where(two);
  EXPECT_EQ(afterTwo.at("moves"), "2") << script.Where(two);
  // Each undo counts as a move.
  std::map<std::string, std::string> back = BoardFields(BoardOf(afterOne));
  // Two slides and one undo: 2 + 1 = 3.
  back["moves"] = "3";
  ExpectFields(dir.Dump("undone1"), back, script.Where(undoneOnce));
  shuffled["moves"] = "4";
  ExpectFields(dir.Dump("undone2"), shuffled, script.Where(undoneTwice));
  // The third undo finds nothing, so both the board and the count of 4 stay as they were.
  ExpectFields(dir.Dump("undone3"), shuffled, script.Where(nothingLeft));
}

// H then A, again and again: the hinted slides solve the board in exactly the par, which is
// the shuffled board's optimal length; the game is shown but not ranked.
TEST(HintTest, HintedSlidesSolveTheBoardInThePar) {
  const ShuffleWalk walk = RecomputeShuffle(kSeed);
  const int optimal = OptimalLength(walk.board);
  // Fatal, because without a real solution length the script below would have the wrong number of
  // moves.
  ASSERT_GT(optimal, 0);
  RunDir dir;
  dir.WriteFixtureSheets();
  // At two frames of 16 ms a move the game lasts a few seconds, far less than the 100 of the first
  // place. It would rank first if hints did not rule it out, so an unchanged file means something.
  const std::string ranking =
      RankFileBytes({{"a", 100}, {"b", 200}, {"c", 300}, {"d", 400}, {"e", 500}});
  dir.WriteBytes("rank.dat", ranking);
  Script script;
  script.Add("start " + std::to_string(kSeed));
  script.Add("frames 1");
  AppendStartGame(script);
  // The first hint stands outside the loop so that its effect can be dumped before any slide;
  // asking must not count as a move.
  Press(script, "h");
  int hinted = script.Dump("hinted");
  Press(script, "a");
  // Starts at 1 because one hinted slide is already made. No arrow is pressed between H and A, so
  // the hint alone has to leave A ready to slide the right tile.
  for (int move = 1; move < optimal; ++move) {
    Press(script, "h");
    Press(script, "a");
  }
  script.Add("frames 1");
  int cleared = script.Dump("cleared");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");

  const Json first = dir.Dump("hinted");
  EXPECT_EQ(first.at("hintUsed"), "1") << script.Where(hinted);
  EXPECT_GT(std::stoi(first.at("hintMark")), 0) << script.Where(hinted);
  EXPECT_EQ(first.at("moves"), "0") << script.Where(hinted);
  // The places are numbered 0 to 4, so rank index 5 is past the last one: the result is handled,
  // but it has no place.
  ExpectFields(dir.Dump("cleared"),
               {{"scene", "2"},
                {"moves", std::to_string(optimal)},
                {"par", std::to_string(optimal)},
                {"hintUsed", "1"},
                {"resultRecorded", "1"},
                {"latestRankIndex", "5"},
                {"ranking.0.dateText", "a"},
                {"ranking.4.dateText", "e"}},
               script.Where(cleared));
  EXPECT_EQ(dir.ReadBytes("rank.dat"), ranking) << "a hinted game is not ranked";
}

struct TableCase {
  const char* name;
  // Replaces the tables in the run folder, or removes them.
  void (*damage)(const RunDir& dir);
  const char* reason;  // the box's last line
};

// Reads the build's file rather than the run folder's, so it works after the link there is gone.
std::string GoodTables() {
  std::ifstream in(KOBANZA_PATTERNS_FILE, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The two groupings' tables swapped and the checksum made to fit: a table that would lie.
void WriteSwappedGroupings(const RunDir& dir) {
  std::string bytes = GoodTables();
  const std::size_t half = solver::PatternBodySize() / 2;
  const auto body = bytes.begin() + static_cast<long>(solver::kPatternHeaderSize);
  std::swap_ranges(body, body + static_cast<long>(half), body + static_cast<long>(half));
  const std::uint64_t sum = solver::PatternChecksum(
      reinterpret_cast<const std::uint8_t*>(bytes.data()) + solver::kPatternHeaderSize,
      solver::PatternBodySize());
  for (std::size_t i = 0; i < 8; ++i) {
    bytes[solver::kPatternChecksumAt + i] = static_cast<char>(sum >> (8 * i));
  }
  fs::remove(dir.File("patterns.dat"));
  std::ofstream(dir.File("patterns.dat"), std::ios::binary) << bytes;
}

const TableCase kTableCases[] = {
    {"Missing", [](const RunDir& dir) { fs::remove(dir.File("patterns.dat")); },
     "ファイルが見つかりません。"},
    {"Short",
     [](const RunDir& dir) {
       fs::remove(dir.File("patterns.dat"));
       std::ofstream(dir.File("patterns.dat"), std::ios::binary) << GoodTables().substr(0, 4096);
     },
     "ファイルが短すぎます。"},
    {"Corrupt",
     [](const RunDir& dir) {
       std::string bytes = GoodTables();
       bytes[bytes.size() / 3] ^= 0x21;
       fs::remove(dir.File("patterns.dat"));
       std::ofstream(dir.File("patterns.dat"), std::ios::binary) << bytes;
     },
     "ファイルが壊れています。"},
    {"GroupingsSwapped", WriteSwappedGroupings, "ファイルが壊れています。"},
};

class BadTablesTest : public ::testing::TestWithParam<TableCase> {};
using support::PrintTo;

// The hint stays off, told on stderr and once in a box over the first frame (the file and
// why); the H rules say there is none; the game is played, solved and ranked.
TEST_P(BadTablesTest, LeaveTheHintOffAndTheGamePlayable) {
  const std::vector<ShuffleWalk> walks = RecomputeShuffles(kSeed, 1);
  RunDir dir;
  dir.WriteFixtureSheets();
  GetParam().damage(dir);
  const std::string ranking =
      RankFileBytes({{"a", 9000}, {"b", 9100}, {"c", 9200}, {"d", 9300}, {"e", 9400}});
  dir.WriteBytes("rank.dat", ranking);
  Script script;
  script.Add("start " + std::to_string(kSeed));
  script.Add("answer ok");
  script.Add("frames 1");
  const int title = script.DrawLog("title");
  AppendStartGame(script);
  script.Add("frames 1");
  const int play = script.DrawLog("play");
  Press(script, "h");
  int asked = script.Dump("asked");
  AppendUndoWalk(script, walks[0]);
  script.Add("frames 1");
  int cleared = script.Dump("cleared");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  EXPECT_NE(result.err.find("patterns.dat"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("hint"), std::string::npos) << result.err;
  const std::vector<BoxShown> boxes = BoxesShown(result);
  ASSERT_EQ(boxes.size(), 1u) << result.out;
  EXPECT_EQ(boxes[0].caption, "ヒント");
  // The driver prints a box's line breaks as \n.
  const std::string lead = "ヒントの表を読み込めないため、ヒントと最短手数なしで遊びます。\\n";
  const std::string tail = std::string("patterns.dat\\n") + GetParam().reason;
  EXPECT_EQ(boxes[0].text.rfind(lead, 0), 0u) << boxes[0].text;
  EXPECT_TRUE(boxes[0].text.size() >= tail.size() &&
              boxes[0].text.compare(boxes[0].text.size() - tail.size(), tail.size(), tail) == 0)
      << boxes[0].text;
  const auto shows = [&dir](const std::string& log, const std::string& text) {
    for (const DrawnText& t : DrawnTexts(dir.Lines(log))) {
      if (t.text == text) return true;
    }
    return false;
  };
  EXPECT_TRUE(shows("title.log", "Ｈボタン　：ヒントなし")) << script.Where(title);
  EXPECT_TRUE(shows("play.log", "Ｈボタン：ヒントなし")) << script.Where(play);
  ExpectFields(dir.Dump("asked"),
               {{"hintUsed", "0"},
                {"hintMark", "0"},
                {"cursor.x", std::to_string(48 + 80 * walks[0].gapCol)},
                {"cursor.y", std::to_string(48 + 80 * walks[0].gapRow)}},
               script.Where(asked));
  ExpectFields(dir.Dump("cleared"),
               {{"scene", "2"}, {"par", "0"}, {"hintUsed", "0"}, {"latestRankIndex", "0"}},
               script.Where(cleared));
  EXPECT_NE(dir.ReadBytes("rank.dat"), ranking) << "the game is ranked";
}

INSTANTIATE_TEST_SUITE_P(Tables, BadTablesTest, ::testing::ValuesIn(kTableCases),
                         support::CaseName());

}  // namespace
}  // namespace replay_test
