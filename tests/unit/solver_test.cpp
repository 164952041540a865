// The optimal solver against published optimal lengths, an independent search on boards near
// solved, the hint's promise (each step of a solution lowers the optimal length by one) and
// the tables' load check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/shuffle.h"
#include "solver/pattern_tables.h"
#include "solver/solver.h"
#include "tests/support/board_gap.h"
#include "tests/support/case_name.h"
#include "tools/solve/pattern_file.h"

namespace {

using support::PrintTo;

using Cells = std::int32_t[solver::kSolverCells];

class SolverTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(LoadPatternFile(KOBANZA_TEST_PATTERNS), ""); }
  void SetUp() override {
    if (!solver::PatternTablesReady()) {
      ASSERT_EQ(LoadPatternFile(KOBANZA_TEST_PATTERNS), "");
    }
  }
};

// Korf's boards are written for the goal with the gap first; half a turn and renaming tile k
// to 16 - k gives the same puzzle with this game's goal.
void FromKorf(const int (&korf)[16], Cells& cells) {
  for (int cell = 0; cell < 16; ++cell) {
    const int value = korf[15 - cell];
    cells[cell] = value == 0 ? solver::kSolverGap : 15 - value;
  }
}

void Slide(Cells& cells, int cell) {
  int gap = 0;
  while (cells[gap] != solver::kSolverGap) ++gap;
  cells[gap] = cells[cell];
  cells[cell] = solver::kSolverGap;
}

// Plain IDA* on the Manhattan distance: slow, but shares nothing with the solver under test.
bool ReferenceSearch(Cells& cells, int gap, int from, int depth, int bound) {
  int distance = 0;
  for (int cell = 0; cell < 16; ++cell) {
    if (cells[cell] != solver::kSolverGap) distance += solver::TileDistance(cells[cell], cell);
  }
  if (distance == 0) return true;
  if (depth + distance > bound) return false;
  const int steps[4] = {-4, 4, -1, 1};
  for (int step : steps) {
    const int next = gap + step;
    if (next < 0 || next > 15 || next == from) continue;
    if ((step == 1 || step == -1) && next / 4 != gap / 4) continue;
    std::swap(cells[gap], cells[next]);
    const bool found = ReferenceSearch(cells, next, gap, depth + 1, bound);
    std::swap(cells[gap], cells[next]);
    if (found) return true;
  }
  return false;
}

int ReferenceLength(const Cells& start) {
  Cells cells;
  std::memcpy(cells, start, sizeof cells);
  int gap = 0;
  while (cells[gap] != solver::kSolverGap) ++gap;
  for (int bound = 0;; ++bound) {
    if (ReferenceSearch(cells, gap, -1, 0, bound)) return bound;
  }
}

struct KorfCase {
  const char* name;
  int board[16];
  int length;
};

// A spread of Korf's hundred boards, from the easiest to some of the hardest.
const KorfCase kKorfCases[] = {
    {"korf55", {13, 8, 14, 3, 9, 1, 0, 7, 15, 5, 4, 10, 12, 2, 6, 11}, 41},
    {"korf16", {1, 3, 2, 5, 10, 9, 15, 6, 8, 14, 13, 11, 12, 4, 7, 0}, 42},
    {"korf12", {14, 1, 9, 6, 4, 8, 12, 5, 7, 2, 3, 0, 10, 11, 13, 15}, 45},
    {"korf9", {3, 14, 9, 11, 5, 4, 8, 2, 13, 12, 6, 7, 10, 1, 15, 0}, 46},
    {"korf7", {2, 11, 15, 5, 13, 4, 6, 7, 12, 8, 10, 1, 9, 3, 14, 0}, 52},
    {"korf1", {14, 13, 15, 7, 11, 12, 9, 5, 6, 0, 2, 1, 4, 8, 10, 3}, 57},
    {"korf43", {11, 15, 14, 13, 1, 9, 10, 4, 3, 6, 2, 12, 7, 5, 8, 0}, 64},
    {"korf53", {14, 9, 12, 13, 15, 4, 8, 10, 0, 2, 1, 7, 3, 11, 5, 6}, 64},
};

// The board the game's own shuffle gives for `seed`.
void ShuffledBoard(unsigned seed, Cells& cells) {
  std::srand(seed);
  ResetBoard();
  ShuffleBoard();
  std::memcpy(cells, board.cells, sizeof cells);
}

// Checks a solution step by step: every cell is the gap's neighbour, the end is solved.
void ExpectSolves(const Cells& start, const solver::Solution& solution) {
  Cells cells;
  std::memcpy(cells, start, sizeof cells);
  for (int i = 0; i < solution.length; ++i) {
    int gap = 0;
    while (cells[gap] != solver::kSolverGap) ++gap;
    const int cell = solution.gapPath[i];
    const int apart = std::abs(cell / 4 - gap / 4) + std::abs(cell % 4 - gap % 4);
    ASSERT_EQ(apart, 1) << "move " << i;
    Slide(cells, cell);
  }
  for (int cell = 0; cell < 16; ++cell) EXPECT_EQ(cells[cell], cell);
}

class KorfTest : public SolverTest, public ::testing::WithParamInterface<KorfCase> {};

TEST_P(KorfTest, FindsThePublishedOptimalLength) {
  Cells cells;
  FromKorf(GetParam().board, cells);
  EXPECT_LE(solver::PatternEstimate(cells), GetParam().length);
  solver::Solution solution;
  ASSERT_TRUE(solver::SolveOptimal(cells, &solution));
  EXPECT_EQ(solution.length, GetParam().length);
  ExpectSolves(cells, solution);
}

INSTANTIATE_TEST_SUITE_P(Published, KorfTest, ::testing::ValuesIn(kKorfCases), support::CaseName());

// Random walks of 1 to 20 moves from solved, checked against the reference search.
TEST_F(SolverTest, MatchesAnIndependentSearchNearSolved) {
  std::srand(7);
  for (int moves = 1; moves <= 20; ++moves) {
    for (int trial = 0; trial < 3; ++trial) {
      Cells cells;
      for (int cell = 0; cell < 16; ++cell) cells[cell] = cell;
      int gap = 15;
      int from = -1;
      for (int m = 0; m < moves;) {
        const int steps[4] = {-4, 4, -1, 1};
        const int step = steps[std::rand() % 4];
        const int next = gap + step;
        if (next < 0 || next > 15 || next == from) continue;
        if ((step == 1 || step == -1) && next / 4 != gap / 4) continue;
        Slide(cells, next);
        from = gap;
        gap = next;
        ++m;
      }
      solver::Solution solution;
      ASSERT_TRUE(solver::SolveOptimal(cells, &solution));
      EXPECT_EQ(solution.length, ReferenceLength(cells)) << moves << " moves, trial " << trial;
      ExpectSolves(cells, solution);
    }
  }
}

// The hint's promise on boards from the game's own shuffle: after each step of the solution
// the optimal length is one less.
TEST_F(SolverTest, EveryStepOfASolutionLowersTheOptimalLengthByOne) {
  for (unsigned seed : {3u, 11u}) {
    Cells cells;
    ShuffledBoard(seed, cells);
    solver::Solution solution;
    ASSERT_TRUE(solver::SolveOptimal(cells, &solution));
    for (int length = solution.length; length > 0; --length) {
      Slide(cells, solution.gapPath[0]);
      ASSERT_TRUE(solver::SolveOptimal(cells, &solution));
      ASSERT_EQ(solution.length, length - 1) << "seed " << seed;
    }
  }
}

struct BoundCase {
  const char* name;
  int below;    // the largest length allowed, as the optimal length less this
  int atLeast;  // the length the caller knows the board needs, likewise; -99 for none
  solver::SolveOutcome outcome;
};

const BoundCase kBoundCases[] = {
    {"the optimal length", 0, -99, solver::SolveFound},
    {"one more", -1, -99, solver::SolveFound},
    {"one less", 1, -99, solver::SolveNoneWithin},
    {"two less", 2, -99, solver::SolveNoneWithin},
    {"only the last pass", 0, 0, solver::SolveFound},
    {"only the pass below", 2, 2, solver::SolveNoneWithin},
    {"a floor below the estimate", 0, 30, solver::SolveFound},
};

// A bound at or above the optimal length finds an optimal solution, one below finds none; a
// floor the board really needs changes neither.
TEST_F(SolverTest, SolvesWithinALargestLength) {
  Cells cells;
  FromKorf(kKorfCases[2].board, cells);
  const int optimal = kKorfCases[2].length;
  for (const BoundCase& c : kBoundCases) {
    solver::Solution solution;
    const int floor = c.atLeast == -99 ? 0 : optimal - c.atLeast;
    EXPECT_EQ(solver::SolveWithin(cells, optimal - c.below, &solution, nullptr, floor), c.outcome)
        << c.name;
    if (c.outcome == solver::SolveFound) {
      EXPECT_EQ(solution.length, optimal) << c.name;
      ExpectSolves(cells, solution);
    } else {
      EXPECT_EQ(solution.length, -1) << c.name;
    }
  }
}

// A slide off an optimal path of R moves leaves a board of R - 1 or R + 1; the one pass at
// R - 1 finds the shorter one and tells the longer from it, on every such slide along a game.
TEST_F(SolverTest, OnePassDecidesASlideOffThePath) {
  int found = 0;
  int none = 0;
  for (unsigned seed : {5u, 17u}) {
    Cells cells;
    ShuffledBoard(seed, cells);
    solver::Solution path;
    ASSERT_TRUE(solver::SolveOptimal(cells, &path));
    for (int step = 0; step < path.length; ++step) {
      const int rest = path.length - step;
      int gap = 0;
      while (cells[gap] != solver::kSolverGap) ++gap;
      int slides[4];
      for (int k = 0, n = support::CellsBeside(gap, slides); k < n; ++k) {
        if (slides[k] == path.gapPath[step]) continue;
        Cells off;
        std::memcpy(off, cells, sizeof off);
        Slide(off, slides[k]);
        solver::Solution bounded;
        const solver::SolveOutcome outcome =
            solver::SolveWithin(off, rest - 1, &bounded, nullptr, rest - 1);
        solver::Solution full;
        ASSERT_TRUE(solver::SolveOptimal(off, &full));
        ASSERT_TRUE(outcome == solver::SolveFound || outcome == solver::SolveNoneWithin) << outcome;
        if (outcome == solver::SolveFound) {
          ++found;
          EXPECT_EQ(bounded.length, rest - 1) << "seed " << seed << " step " << step;
          ExpectSolves(off, bounded);
        } else {
          ++none;
        }
        EXPECT_EQ(full.length, outcome == solver::SolveFound ? rest - 1 : rest + 1)
            << "seed " << seed << " step " << step;
      }
      Slide(cells, path.gapPath[step]);
    }
  }
  // Both answers occur, so both sides were checked.
  EXPECT_GT(found, 0);
  EXPECT_GT(none, 0);
}

// A floor above the truth is the caller's mistake; the answer still solves the board and
// says how long it really is.
TEST_F(SolverTest, AFloorTooHighStillGivesATruePath) {
  Cells cells;
  for (int cell = 0; cell < 16; ++cell) cells[cell] = cell;
  Slide(cells, 11);
  Slide(cells, 10);
  solver::Solution solution;
  ASSERT_EQ(solver::SolveWithin(cells, 20, &solution, nullptr, 12), solver::SolveFound);
  EXPECT_EQ(solution.length % 2, 0);
  EXPECT_LE(solution.length, 12);
  ExpectSolves(cells, solution);
}

TEST_F(SolverTest, RefusesBoardsItCannotSolve) {
  struct Case {
    const char* name;
    Cells cells;
  };
  const Case cases[] = {
      {"two tiles swapped", {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"a tile twice", {0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"out of range", {16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    solver::Solution solution;
    EXPECT_FALSE(solver::IsSolvable(c.cells)) << c.name;
    EXPECT_FALSE(solver::SolveOptimal(c.cells, &solution)) << c.name;
    EXPECT_EQ(solution.length, -1) << c.name;
    EXPECT_EQ(solver::SolveWithin(c.cells, solver::kMaxSolutionMoves, &solution),
              solver::SolveUnsolvable)
        << c.name;
  }
  Cells solved;
  for (int cell = 0; cell < 16; ++cell) solved[cell] = cell;
  solver::Solution solution;
  ASSERT_TRUE(solver::SolveOptimal(solved, &solution));
  EXPECT_EQ(solution.length, 0);
}

TEST_F(SolverTest, StopsWhenAsked) {
  Cells cells;
  FromKorf(kKorfCases[7].board, cells);
  std::atomic<bool> stop{true};
  solver::Solution solution;
  EXPECT_FALSE(solver::SolveOptimal(cells, &solution, &stop));
  EXPECT_EQ(solution.length, -1);
  EXPECT_EQ(solver::SolveWithin(cells, solver::kMaxSolutionMoves, &solution, &stop),
            solver::SolveStopped);
}

// The header's checksum made to fit a changed body, as a crafted file would have it.
void FitChecksum(std::vector<char>& bytes) {
  const auto* body =
      reinterpret_cast<const std::uint8_t*>(bytes.data()) + solver::kPatternHeaderSize;
  const std::uint64_t sum = solver::PatternChecksum(body, solver::PatternBodySize());
  for (int i = 0; i < 8; ++i) {
    bytes[solver::kPatternChecksumAt + static_cast<std::size_t>(i)] =
        static_cast<char>(sum >> (8 * i));
  }
}

// The two groupings' tables swapped: the same size, and each half a true table, but the par
// would read another grouping's numbers.
void SwapGroupings(std::vector<char>& bytes) {
  const std::size_t half = solver::PatternBodySize() / 2;
  const auto body = bytes.begin() + static_cast<long>(solver::kPatternHeaderSize);
  std::swap_ranges(body, body + static_cast<long>(half), body + static_cast<long>(half));
  FitChecksum(bytes);
}

void OtherVersion(std::vector<char>& bytes) {
  bytes[solver::kPatternVersionAt] ^= 0x01;
  FitChecksum(bytes);
}

void FittedCorruptEntry(std::vector<char>& bytes) {
  bytes[solver::kPatternFileSize / 2] ^= 0x10;
  FitChecksum(bytes);
}

// A damaged file leaves the solver off: it answers nothing rather than a wrong length.
TEST_F(SolverTest, RefusesDamagedTables) {
  const std::string dir = ::testing::TempDir();
  std::vector<char> good(solver::kPatternFileSize);
  {
    std::FILE* in = std::fopen(KOBANZA_TEST_PATTERNS, "rb");
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(std::fread(good.data(), 1, good.size(), in), good.size());
    std::fclose(in);
  }
  struct Case {
    const char* name;
    std::size_t keep;   // bytes of the good file written
    long flip;          // a byte changed, or -1
    std::size_t extra;  // bytes added at the end
    const char* reason;
    void (*craft)(std::vector<char>& bytes) = nullptr;
  };
  static_assert(solver::kPatternGroups[0].size == solver::kPatternGroups[3].size &&
                solver::kPatternGroups[1].size == solver::kPatternGroups[4].size &&
                solver::kPatternGroups[2].size == solver::kPatternGroups[5].size);
  const Case cases[] = {
      {"short", solver::kPatternFileSize - 1, -1, 0, "too short"},
      {"long", solver::kPatternFileSize, -1, 1, "too long"},
      {"empty", 0, -1, 0, "too short"},
      {"bad magic", solver::kPatternFileSize, 0, 0, "not a pattern table"},
      {"corrupt entry", solver::kPatternFileSize, static_cast<long>(solver::kPatternFileSize / 2),
       0, "checksum"},
      {"groupings swapped, checksum fitted", solver::kPatternFileSize, -1, 0,
       "not the ones this game was built with", SwapGroupings},
      {"corrupt entry, checksum fitted", solver::kPatternFileSize, -1, 0,
       "not the ones this game was built with", FittedCorruptEntry},
      {"another version", solver::kPatternFileSize, -1, 0, "another version", OtherVersion},
  };
  for (const Case& c : cases) {
    const std::string path = dir + "/patterns-" + std::to_string(&c - cases) + ".dat";
    std::vector<char> bytes(good.begin(), good.begin() + static_cast<long>(c.keep));
    if (c.flip >= 0) bytes[static_cast<std::size_t>(c.flip)] ^= 0x10;
    if (c.craft != nullptr) c.craft(bytes);
    bytes.resize(bytes.size() + c.extra, 0);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    const std::string problem = LoadPatternFile(path);
    EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
    EXPECT_FALSE(solver::PatternTablesReady()) << c.name;
    Cells cells;
    FromKorf(kKorfCases[0].board, cells);
    solver::Solution solution;
    EXPECT_FALSE(solver::SolveOptimal(cells, &solution)) << c.name;
    EXPECT_EQ(solver::SolveWithin(cells, solver::kMaxSolutionMoves, &solution),
              solver::SolveNoTables)
        << c.name;
    std::remove(path.c_str());
  }
  EXPECT_NE(LoadPatternFile(dir + "/no-such-patterns.dat"), "");
  EXPECT_FALSE(solver::PatternTablesReady());
}

}  // namespace
