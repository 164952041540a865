// Clicks as the window procedure gets them: on the play screen a click on a cell moves the
// cursor there and counts as one press of A in the next frame; elsewhere on it nothing; on the
// title and the clear screen a click anywhere is A.
#include <gtest/gtest.h>

#include "tests/replay/game_script.h"
#include "tests/replay/harness.h"
#include "tests/support/case_name.h"

namespace replay_test {
namespace {

using support::PrintTo;
using Fields = std::map<std::string, std::string>;

constexpr unsigned kSeed = 2468;

struct Cell {
  int col;
  int row;
};

Cell Gap(const ShuffleWalk& w) { return {w.gapCol, w.gapRow}; }
// A cell beside the gap, and one two or more steps from it on both axes.
Cell Beside(const ShuffleWalk& w) {
  return w.gapCol > 0 ? Cell{w.gapCol - 1, w.gapRow} : Cell{w.gapCol + 1, w.gapRow};
}
Cell Far(const ShuffleWalk& w) { return {w.gapCol >= 2 ? 0 : 3, w.gapRow >= 2 ? 0 : 3}; }

std::string Click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y); }
// Somewhere inside the cell, off its centre.
std::string ClickOn(Cell c) { return Click(48 + 80 * c.col + 13, 48 + 80 * c.row + 71); }

Fields Board(const ShuffleWalk& w, Cell slid = {-1, -1}) {
  std::array<int, 16> cells = w.board;
  if (slid.col >= 0) std::swap(cells[slid.row * 4 + slid.col], cells[w.gapRow * 4 + w.gapCol]);
  Fields fields;
  for (int i = 0; i < 16; ++i) fields["board." + std::to_string(i)] = std::to_string(cells[i]);
  return fields;
}

Fields CursorOn(Cell c) {
  return {{"cursor.x", std::to_string(48 + 80 * c.col)},
          {"cursor.y", std::to_string(48 + 80 * c.row)}};
}

Fields Merge(Fields a, const Fields& b) {
  a.insert(b.begin(), b.end());
  return a;
}

struct ClickCase {
  const char* name;
  void (*build)(Script&, const ShuffleWalk&);  // after "start kSeed"; ends with the checked frame
  Fields (*expected)(const ShuffleWalk&);
};

const ClickCase kClickCases[] = {
    {"CellBesideTheGapSlides",
     [](Script& s, const ShuffleWalk& w) {
       AppendStartGame(s);
       s.Add(ClickOn(Beside(w)));
       s.Add("frames 1");
     },
     [](const ShuffleWalk& w) {
       // The tile went into the gap; the cursor stays on the cell it left.
       return Merge(Merge(Board(w, Beside(w)), CursorOn(Beside(w))),
                    {{"buttons.a", "1"},
                     {"scene", "1"},
                     {"selectedCol", std::to_string(Beside(w).col)},
                     {"selectedRow", std::to_string(Beside(w).row)}});
     }},
    {"CellAwayFromTheGapOnlyMovesTheCursor",
     [](Script& s, const ShuffleWalk& w) {
       AppendStartGame(s);
       s.Add(ClickOn(Far(w)));
       s.Add("frames 1");
     },
     [](const ShuffleWalk& w) {
       return Merge(Merge(Board(w), CursorOn(Far(w))), {{"buttons.a", "1"}, {"scene", "1"}});
     }},
    {"TheNextFrameIsNoPressAgain",
     [](Script& s, const ShuffleWalk& w) {
       AppendStartGame(s);
       s.Add(ClickOn(Beside(w)));
       s.Add("frames 2");
     },
     [](const ShuffleWalk& w) {
       return Merge(Merge(Board(w, Beside(w)), CursorOn(Beside(w))), {{"buttons.a", "0"}});
     }},
    {"OutsideTheBoardDoesNothing",
     [](Script& s, const ShuffleWalk&) {
       AppendStartGame(s);
       s.Add(Click(520, 300));
       s.Add(Click(47, 200));   // the frame, left of the first column
       s.Add(Click(200, 368));  // the frame, below the last row
       s.Add("frames 1");
     },
     [](const ShuffleWalk& w) {
       // A only as the keys left it: released after the press that started the game.
       return Merge(Merge(Board(w), CursorOn(Gap(w))), {{"buttons.a", "2"}, {"scene", "1"}});
     }},
    {"TwoClicksInOneFrameAreOnePressOnTheLastCell",
     [](Script& s, const ShuffleWalk& w) {
       AppendStartGame(s);
       s.Add(ClickOn(Far(w)));
       s.Add(ClickOn(Beside(w)));
       s.Add("frames 1");
     },
     [](const ShuffleWalk& w) {
       return Merge(Merge(Board(w, Beside(w)), CursorOn(Beside(w))), {{"buttons.a", "1"}});
     }},
    {"WhileABoxIsOpenReachesNothing",
     [](Script& s, const ShuffleWalk& w) {
       AppendStartGame(s);
       s.Add("down s");
       s.Add("frames 1");
       s.Add(ClickOn(Beside(w)));  // the pause box is open: its owner takes no clicks
       s.Add("answer no");
       s.Add("up s");
       s.Add("frames 1");
     },
     [](const ShuffleWalk& w) {
       return Merge(Merge(Board(w), CursorOn(Gap(w))), {{"buttons.a", "0"}, {"scene", "1"}});
     }},
    {"WhileInactiveCountsOnceActiveAgain",
     [](Script& s, const ShuffleWalk& w) {
       AppendStartGame(s);
       s.Add("deactivate");
       s.Add(ClickOn(Beside(w)));
       s.Add("activate");
       s.Add("frames 1");
     },
     [](const ShuffleWalk& w) {
       return Merge(Board(w, Beside(w)), {{"buttons.a", "1"}, {"appActive", "1"}});
     }},
    {"OnTheTitleAnywhereStartsAGame",
     [](Script& s, const ShuffleWalk&) {
       s.Add("frames 1");
       s.Add(Click(677, 415));
       s.Add("frames 1");
     },
     [](const ShuffleWalk& w) {
       // The press that starts the game slides nothing: the cursor is on the gap.
       return Merge(Merge(Board(w), CursorOn(Gap(w))),
                    {{"scene", "1"}, {"shuffled", "1"}, {"buttons.a", "1"}});
     }},
    {"OnATitleCellStartsAGameToo",
     [](Script& s, const ShuffleWalk&) {
       s.Add("frames 1");
       s.Add(ClickOn({1, 2}));
       s.Add("frames 1");
     },
     [](const ShuffleWalk& w) {
       return Merge(Merge(Board(w), CursorOn(Gap(w))), {{"scene", "1"}, {"shuffled", "1"}});
     }},
    {"OnTheClearScreenAnywhereGoesBackToTheTitle",
     [](Script& s, const ShuffleWalk& w) {
       AppendStartGame(s);
       AppendUndoWalk(s, w);
       s.Add("frames 1");
       s.Add(Click(0, 0));
       s.Add("frames 1");
     },
     [](const ShuffleWalk&) {
       return Fields{{"scene", "0"}, {"shuffled", "0"}, {"resultRecorded", "0"}};
     }},
    // The replay's double-click time is Windows' default, 500 ms; frames are 16 ms apart.
    {"DoubleClickOnTheLastTileStaysOnTheClearScreen",
     [](Script& s, const ShuffleWalk& w) {
       AppendStartGame(s);
       AppendUndoWalk(s, w, true);
       s.Add("frames 5");
       s.Add(Click(300, 200));  // 96 ms after the click that solved the board
       s.Add("frames 2");
     },
     [](const ShuffleWalk&) {
       return Fields{{"scene", "2"}, {"resultRecorded", "1"}, {"buttons.a", "0"}};
     }},
    {"ClearScreenTakesAClickOnceTheDoubleClickTimeIsOver",
     [](Script& s, const ShuffleWalk& w) {
       AppendStartGame(s);
       AppendUndoWalk(s, w, true);
       s.Add("frames 5");
       s.Add(Click(300, 200));  // the second half of the double click, ignored
       s.Add("frames 1");
       s.Add("idle 420");
       s.Add("frames 1");
       s.Add(Click(300, 200));  // over 500 ms after the solving click: back to the title
       s.Add("frames 1");
     },
     [](const ShuffleWalk&) {
       return Fields{{"scene", "0"}, {"shuffled", "0"}, {"resultRecorded", "0"}};
     }},
    {"DoubleClickOnTheClearScreenStartsNoGame",
     [](Script& s, const ShuffleWalk& w) {
       AppendStartGame(s);
       AppendUndoWalk(s, w);
       s.Add("frames 1");
       s.Add(Click(0, 0));  // back to the title
       s.Add("frames 8");
       s.Add(Click(0, 0));  // 128 ms later, on the title
       s.Add("frames 2");
     },
     [](const ShuffleWalk&) {
       return Fields{{"scene", "0"}, {"shuffled", "0"}, {"buttons.a", "0"}};
     }},
    {"TitleTakesAClickOnceTheDoubleClickTimeIsOver",
     [](Script& s, const ShuffleWalk& w) {
       AppendStartGame(s);
       AppendUndoWalk(s, w);
       s.Add("frames 1");
       s.Add(Click(0, 0));
       s.Add("frames 1");
       s.Add("idle 500");
       s.Add("frames 1");
       s.Add(Click(0, 0));
       s.Add("frames 1");
     },
     [](const ShuffleWalk&) {
       return Fields{{"scene", "1"}, {"shuffled", "1"}};
     }},
    {"PlayScreenTakesBothClicksOfADoubleClick",
     [](Script& s, const ShuffleWalk& w) {
       AppendStartGame(s);
       s.Add(ClickOn(Beside(w)));  // the tile slides into the gap
       s.Add("frames 1");
       s.Add(ClickOn(Gap(w)));  // 16 ms later: and back
       s.Add("frames 1");
     },
     [](const ShuffleWalk& w) {
       return Merge(Merge(Board(w), CursorOn(Gap(w))), {{"buttons.a", "1"}, {"scene", "1"}});
     }},
};

class ClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickTest, ClickCountsAsAInTheNextFrame) {
  const ClickCase& c = GetParam();
  const ShuffleWalk walk = RecomputeShuffle(kSeed);
  RunDir dir;
  dir.WriteFixtureSheets();
  Script script;
  script.Add("start " + std::to_string(kSeed));
  c.build(script, walk);
  const int dump = script.Dump("after");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ExpectFields(dir.Dump("after"), c.expected(walk), script.Where(dump));
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickTest, ::testing::ValuesIn(kClickCases), support::CaseName());

// With the A key held, the click's frame still reads A pressed and slides once; the frame
// after reads the key again, held, and slides nothing more.
TEST(ClickTest, WhileAIsHeldPressesOnceThenHeldAgain) {
  const ShuffleWalk walk = RecomputeShuffle(kSeed);
  RunDir dir;
  Script script;
  script.Add("start " + std::to_string(kSeed));
  AppendStartGame(script);
  script.Add("down a");
  script.Add("frames 2");
  int held = script.Dump("held");
  script.Add(ClickOn(Beside(walk)));
  script.Add("frames 1");
  int pressed = script.Dump("pressed");
  script.Add("frames 1");
  int after = script.Dump("after");
  RunResult result = dir.Run(script);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ExpectFields(dir.Dump("held"), Merge(Board(walk), {{"buttons.a", "3"}}), script.Where(held));
  const Fields slid = Merge(Board(walk, Beside(walk)), CursorOn(Beside(walk)));
  ExpectFields(dir.Dump("pressed"), Merge(slid, {{"buttons.a", "1"}}), script.Where(pressed));
  ExpectFields(dir.Dump("after"), Merge(slid, {{"buttons.a", "3"}}), script.Where(after));
}

}  // namespace
}  // namespace replay_test
