// The hint through the game's own calls, solved in the loop as on the script backend: after
// any mix of hinted slides, slides off the path and undos, the hinted slide lowers the optimal
// length by one; slides off the path that lengthen the board are answered by the slide back;
// the par stays the shuffled board's length.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "hint/hint.h"
#include "hint/hint_budget.h"
#include "puzzle/board.h"
#include "puzzle/shuffle.h"
#include "puzzle/slide_history.h"
#include "scenes/game_state.h"
#include "solver/solver.h"
#include "tests/support/board_gap.h"
#include "tools/solve/pattern_file.h"

namespace {

int Optimal(const std::int32_t (&cells)[kCellCount]) {
  solver::Solution solution;
  EXPECT_TRUE(solver::SolveOptimal(cells, &solution));
  return solution.length;
}

// As the play scene slides a tile: it is recorded for undo and the hint is told.
void SlideCell(int cell) {
  const int gap = support::GapCell();
  SlideTile(cell % kBoardSide, cell / kBoardSide);
  ASSERT_EQ(board.cells[cell], kGapTile) << "cell " << cell << " is beside the gap";
  RecordSlide({gap % kBoardSide, gap / kBoardSide});
  HintAfterSlide({cell % kBoardSide, cell / kBoardSide});
}

void Undo() {
  CellPosition gap;
  if (UndoSlide(&gap)) HintAfterSlide(gap);
}

int HintedCell() {
  const bool asked = AskForHint();
  const bool polled = PollHints();
  EXPECT_TRUE(asked || polled) << "the hint shows in the frame that asks";
  EXPECT_GT(hintShown.markFrames, 0);
  return hintShown.markCell.row * kBoardSide + hintShown.markCell.col;
}

// The hinted tile's slide leaves a board one move shorter.
void ExpectOptimalHint(const char* after) {
  const int before = Optimal(board.cells);
  const int cell = HintedCell();
  std::int32_t next[kCellCount];
  std::memcpy(next, board.cells, sizeof next);
  const int gap = support::GapCell();
  ASSERT_EQ(std::abs(cell / 4 - gap / 4) + std::abs(cell % 4 - gap % 4), 1) << after;
  next[gap] = next[cell];
  next[cell] = kGapTile;
  EXPECT_EQ(Optimal(next), before - 1) << after;
}

int RandomNeighbour(std::mt19937& random, int besides) {
  int cells[4];
  const int n = support::CellsBeside(support::GapCell(), cells);
  for (;;) {
    const int cell = cells[random() % static_cast<unsigned>(n)];
    if (cell != besides) return cell;
  }
}

class HintTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(LoadPatternFile(KOBANZA_TEST_PATTERNS), "");
    BeginHints();
  }
  void NewGame(unsigned seed) {
    std::srand(seed);
    ResetBoard();
    ShuffleBoard();
    ClearHistory();
    std::memcpy(shuffled, board.cells, sizeof shuffled);
    HintNewGame();
  }
  std::int32_t shuffled[kCellCount];
};

// Random games of hinted slides, other slides (in runs, with no hint between) and undos.
TEST_F(HintTest, EveryHintIsOptimalAfterAnySlides) {
  int offPath = 0;
  int undos = 0;
  for (unsigned seed : {2u, 9u, 31u}) {
    NewGame(seed);
    std::mt19937 random(seed);
    for (int action = 0; action < 40 && !IsSolved(); ++action) {
      const unsigned kind = random() % 8;
      if (kind < 3) {
        ExpectOptimalHint("a hint");
        SlideCell(HintedCell());
      } else if (kind < 6) {
        const int hinted = HintedCell();
        SlideCell(RandomNeighbour(random, hinted));
        ++offPath;
      } else {
        Undo();
        ++undos;
      }
      if (random() % 2 == 0 && !IsSolved()) ExpectOptimalHint("slides and undos");
    }
    PollPar();
    EXPECT_EQ(hintShown.par, Optimal(shuffled)) << "seed " << seed;
  }
  EXPECT_GT(offPath, 10);
  EXPECT_GT(undos, 5);
}

// Runs of one to three slides off the path, then a hint: where the board is longer by the
// run's length the hint is the last slide back, with no search for another way.
TEST_F(HintTest, ARunOffThePathIsAnsweredByTheSlideBack) {
  int back = 0;
  int chains = 0;
  for (unsigned seed : {4u, 12u, 27u}) {
    NewGame(seed);
    std::mt19937 random(seed);
    for (int round = 0; round < 10 && !IsSolved(); ++round) {
      const int before = Optimal(board.cells);
      const int run = 1 + static_cast<int>(random() % 3);
      int avoid = HintedCell();
      int from = -1;
      for (int slide = 0; slide < run; ++slide) {
        from = support::GapCell();
        SlideCell(RandomNeighbour(random, avoid));
        avoid = from;  // never straight back
      }
      chains += run > 1;
      if (Optimal(board.cells) == before + run) {
        EXPECT_EQ(HintedCell(), from) << "seed " << seed << " round " << round;
        ++back;
      } else {
        ExpectOptimalHint("a run onto a shorter way");
      }
    }
  }
  EXPECT_GT(back, 5);
  EXPECT_GT(chains, 5);
}

}  // namespace

namespace {

// Solving ahead within its share: the credit starts with a little, fills with the time that
// passes up to its cap, and a long search is paid back before another may start.
TEST(AheadBudgetTest, FillsWithTimeAndPaysBackLongSearches) {
  const plat::DWORD start = 5000;
  FillAheadCredit(start);
  ASSERT_TRUE(AheadAllowed());
  EXPECT_FALSE(AheadSpent(start, start + kAheadCreditStartUs / 1000 - 1));
  EXPECT_TRUE(AheadSpent(start, start + kAheadCreditStartUs / 1000));
  // A search of one second: 960 ms owed, paid back at 2 us a millisecond.
  ChargeAhead(1000);
  FillAheadCredit(start + 100000);
  EXPECT_FALSE(AheadAllowed()) << "200 ms of 960 paid back";
  FillAheadCredit(start + 480000);
  EXPECT_FALSE(AheadAllowed()) << "all paid back, nothing over";
  FillAheadCredit(start + 481000);
  EXPECT_TRUE(AheadAllowed());
  // A day without searching saves no more than the cap.
  const plat::DWORD later = start + 481000 + 86400000;
  FillAheadCredit(later);
  EXPECT_FALSE(AheadSpent(later, later + kAheadCreditMaxUs / 1000 - 1));
  EXPECT_TRUE(AheadSpent(later, later + kAheadCreditMaxUs / 1000));
}

}  // namespace
