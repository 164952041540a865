// The shuffle over many seeds: a permutation, solvable parity, cursor on the gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/shuffle.h"

namespace {

int GapIndex() {
  return static_cast<int>(std::find(board.cells, board.cells + 16, 15) - board.cells);
}

// Inversions of the tiles plus the gap's row distance from the bottom is even for every
// board reachable from the solved one.
bool Reachable() {
  std::vector<int> tiles;
  for (int v : board.cells) {
    if (v != kGapTile) tiles.push_back(v);
  }
  int inversions = 0;
  for (size_t i = 0; i < tiles.size(); ++i) {
    for (size_t j = i + 1; j < tiles.size(); ++j) inversions += tiles[i] > tiles[j];
  }
  const int rowsFromBottom = 3 - GapIndex() / 4;
  return (inversions + rowsFromBottom) % 2 == 0;
}

CellPosition ShuffleFromSeed(unsigned seed) {
  ResetBoard();
  std::srand(seed);
  return ShuffleBoard();
}

TEST(ShuffleTest, EverySeedGivesASolvablePermutationWithTheCursorOnTheGap) {
  for (unsigned seed = 0; seed < 2000; ++seed) {
    const CellPosition gap = ShuffleFromSeed(seed);
    std::vector<int> values(board.cells, board.cells + 16);
    std::sort(values.begin(), values.end());
    for (int i = 0; i < 16; ++i) ASSERT_EQ(values[i], i) << "seed " << seed;
    const int gapIndex = GapIndex();
    ASSERT_EQ(gap.col, gapIndex % 4) << "seed " << seed;
    ASSERT_EQ(gap.row, gapIndex / 4) << "seed " << seed;
    ASSERT_EQ(cursor.x, 48 + 80 * (gapIndex % 4)) << "seed " << seed;
    ASSERT_EQ(cursor.y, 48 + 80 * (gapIndex / 4)) << "seed " << seed;
    ASSERT_EQ((gapIndex % 4 + gapIndex / 4) % 2, 0) << "seed " << seed;
    ASSERT_TRUE(Reachable()) << "seed " << seed;
  }
}

TEST(ShuffleTest, SameSeedSameBoard) {
  ShuffleFromSeed(4242);
  std::vector<int> first(board.cells, board.cells + 16);
  ShuffleFromSeed(4242);
  EXPECT_EQ(std::vector<int>(board.cells, board.cells + 16), first);
  ShuffleFromSeed(4243);
  EXPECT_NE(std::vector<int>(board.cells, board.cells + 16), first);
}

// A walk that follows the rules by hand: rejected moves still use a draw, and the walk the
// shuffle reports is the accepted directions in order.
TEST(ShuffleTest, MatchesAnIndependentWalkAndCountsOnlyAcceptedMoves) {
  for (unsigned seed : {1u, 77u, 123456u}) {
    std::srand(seed);
    int cells[16];
    for (int i = 0; i < 16; ++i) cells[i] = i;
    int col = 3, row = 3, accepted = 0, draws = 0;
    std::vector<int> directions;
    const int steps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    while (accepted < 500) {
      const int d = std::rand() % 4;
      ++draws;
      const int c = col + steps[d][0], r = row + steps[d][1];
      if (c < 0 || c > 3 || r < 0 || r > 3) continue;
      std::swap(cells[row * 4 + col], cells[r * 4 + c]);
      col = c;
      row = r;
      ++accepted;
      directions.push_back(d);
    }
    const int nextDraw = std::rand();
    ResetBoard();
    std::srand(seed);
    std::uint8_t walk[kShuffleMoves];
    ShuffleBoard(&walk);
    EXPECT_EQ(std::vector<int>(walk, walk + kShuffleMoves), directions) << "seed " << seed;
    EXPECT_TRUE(std::equal(cells, cells + 16, board.cells)) << "seed " << seed;
    EXPECT_GT(draws, 500) << "some moves off the board are rejected";
    EXPECT_EQ(std::rand(), nextDraw) << "seed " << seed << ": the shuffle drew " << draws;
  }
}

}  // namespace
