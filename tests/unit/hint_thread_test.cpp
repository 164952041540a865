// The hint on a real worker thread (the SDL backend's threads): over random games of hinted
// slides, slides off the path, undos and H pressed just before a slide, every hint that shows
// is an optimal slide for the board on screen at that moment, so no answer for a board already
// left is ever shown; and each answer is posted to the game's window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

#include "hint/hint.h"
#include "hint/hint_worker.h"
#include "puzzle/board.h"
#include "puzzle/shuffle.h"
#include "puzzle/slide_history.h"
#include "solver/solver.h"
#include "tests/support/board_gap.h"
#include "tests/support/hint_host.h"
#include "tools/solve/pattern_file.h"

namespace {

int Optimal(const std::int32_t (&cells)[kCellCount]) {
  solver::Solution solution;
  EXPECT_TRUE(solver::SolveOptimal(cells, &solution));
  return solution.length;
}

class HintThreadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(LoadPatternFile(KOBANZA_TEST_PATTERNS), "");
    BeginHints();
    ASSERT_TRUE(WorkerThreaded()) << "the SDL backend gives the hint a thread";
  }

  // A hint has just started showing: the marked tile's slide must shorten this very board.
  void CheckShown(const char* when) {
    ++shown;
    const int cell = hintShown.markCell.row * kBoardSide + hintShown.markCell.col;
    const int gap = support::GapCell();
    ASSERT_EQ(std::abs(cell / 4 - gap / 4) + std::abs(cell % 4 - gap % 4), 1)
        << when << ": the marked tile is not beside the gap";
    std::int32_t next[kCellCount];
    std::memcpy(next, board.cells, sizeof next);
    next[gap] = next[cell];
    next[cell] = kGapTile;
    EXPECT_EQ(Optimal(next), Optimal(board.cells) - 1) << when << ": not an optimal slide";
  }

  // One frame of the play scene: H if asked, then the poll.
  void Frame(bool pressH) {
    if (pressH && AskForHint()) CheckShown("H");
    if (PollHints()) {
      CheckShown("an answer");
      ++answered;
    }
  }

  // Frames until the hint asked for shows, with the worker running between them.
  void WaitForHint() {
    Frame(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (hintShown.markFrames == 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frame(false);
    }
    ASSERT_GT(hintShown.markFrames, 0) << "no hint within a minute";
  }

  void SlideCell(int cell) {
    const int gap = support::GapCell();
    SlideTile(cell % kBoardSide, cell / kBoardSide);
    ASSERT_EQ(board.cells[cell], kGapTile);
    RecordSlide({gap % kBoardSide, gap / kBoardSide});
    HintAfterSlide({cell % kBoardSide, cell / kBoardSide});
  }

  void SlideRandom(std::mt19937& random) {
    int cells[4];
    const int n = support::CellsBeside(support::GapCell(), cells);
    SlideCell(cells[random() % static_cast<unsigned>(n)]);
  }

  // A few frames at random moments of the worker's search.
  void Frames(std::mt19937& random) {
    const unsigned count = random() % 4;
    for (unsigned i = 0; i < count; ++i) {
      if (random() % 2 == 0)
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
      Frame(false);
    }
  }

  int shown = 0;
  int answered = 0;  // hints shown when the worker's answer came
};

TEST_F(HintThreadTest, EveryHintShownIsOptimalForTheBoardOnScreen) {
  int slidesAfterH = 0;
  for (unsigned seed : {3u, 8u, 21u, 40u}) {
    std::srand(seed);
    ResetBoard();
    ShuffleBoard();
    ClearHistory();
    HintNewGame();
    std::mt19937 random(seed);
    for (int action = 0; action < 40 && !IsSolved(); ++action) {
      const unsigned kind = random() % 10;
      if (kind < 3) {
        WaitForHint();
        SlideCell(hintShown.markCell.row * kBoardSide + hintShown.markCell.col);
      } else if (kind < 6) {
        SlideRandom(random);
      } else if (kind < 8) {
        // H, then a slide before the answer can come: the answer is for a board now gone.
        Frame(true);
        SlideRandom(random);
        ++slidesAfterH;
      } else {
        CellPosition gap;
        if (UndoSlide(&gap)) HintAfterSlide(gap);
      }
      Frames(random);
    }
  }
  EXPECT_GT(shown, 20);
  EXPECT_GT(slidesAfterH, 15);
  // Every answer is posted to the window, which wakes a loop that waits for messages.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_GT(answered, 0);
  EXPECT_GE(support::HintPostsSeen(), answered);
}

}  // namespace
