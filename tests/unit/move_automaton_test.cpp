// The solver's move automaton against a plain breadth-first search: from boards with the gap
// in a corner, on an edge and in the middle, the paths it allows reach every board that any
// path reaches, each in the fewest moves; and it never allows the move straight back.
#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "solver/move_automaton.h"
#include "tests/support/case_name.h"

namespace {

using support::PrintTo;

// A board packs its sixteen cells, four bits each; the gap is 15.
using Packed = std::uint64_t;

constexpr int kGap = 15;

int Cell(Packed board, int cell) { return static_cast<int>(board >> (4 * cell) & 15); }

Packed WithGapAt(int gap) {
  Packed board = 0;
  int tile = 0;
  for (int cell = 0; cell < 16; ++cell) {
    const int value = cell == gap ? kGap : tile++;
    board |= static_cast<Packed>(value) << (4 * cell);
  }
  return board;
}

int GapOf(Packed board) {
  int cell = 0;
  while (Cell(board, cell) != kGap) ++cell;
  return cell;
}

// The gap's cell after moving in `direction` (up, down, left, right), or -1 past the wall.
int Step(int gap, int direction) {
  switch (direction) {
    case 0:
      return gap >= 4 ? gap - 4 : -1;
    case 1:
      return gap < 12 ? gap + 4 : -1;
    case 2:
      return gap % 4 > 0 ? gap - 1 : -1;
    default:
      return gap % 4 < 3 ? gap + 1 : -1;
  }
}

Packed Moved(Packed board, int gap, int to) {
  const Packed tile = static_cast<Packed>(Cell(board, to));
  board &= ~(Packed{15} << (4 * to)) & ~(Packed{15} << (4 * gap));
  return board | tile << (4 * gap) | Packed{kGap} << (4 * to);
}

using Distances = std::unordered_map<Packed, int>;

// The fewest moves to each board within `depth` moves, over the paths the automaton allows
// (`pruned`) or over all of them. A node of the search is a board with the automaton's state.
Distances Reach(Packed start, int depth, bool pruned) {
  Distances first{{start, 0}};
  std::vector<std::pair<Packed, int>> layer = {{start, solver::kMoveStart}};
  std::unordered_map<Packed, std::vector<int>> seen{{start, {solver::kMoveStart}}};
  for (int moves = 1; moves <= depth; ++moves) {
    std::vector<std::pair<Packed, int>> next;
    for (const auto& [board, state] : layer) {
      const int gap = GapOf(board);
      for (int direction = 0; direction < 4; ++direction) {
        const int to = Step(gap, direction);
        if (to < 0) continue;
        const int after = pruned ? solver::kMoveNext[state][direction] : solver::kMoveStart;
        if (after == solver::kMoveDead) continue;
        const Packed child = Moved(board, gap, to);
        auto& states = seen[child];
        bool known = false;
        for (const int s : states) known = known || s == after;
        if (known) continue;
        states.push_back(after);
        first.emplace(child, moves);
        next.emplace_back(child, after);
      }
    }
    layer = std::move(next);
  }
  return first;
}

struct ReachCase {
  const char* name;
  int gap;
};

const ReachCase kReachCases[] = {{"corner", 15}, {"edge", 1}, {"middle", 5}};

class MoveAutomatonTest : public ::testing::TestWithParam<ReachCase> {};

// Past the longest redundant string the automaton was built from (12 moves), so pruned strings
// also meet one another along a path.
TEST_P(MoveAutomatonTest, AllowedPathsReachEveryBoardInTheFewestMoves) {
  constexpr int kDepth = 15;
  const Packed start = WithGapAt(GetParam().gap);
  const Distances all = Reach(start, kDepth, false);
  const Distances allowed = Reach(start, kDepth, true);
  EXPECT_EQ(allowed.size(), all.size());
  int wrong = 0;
  for (const auto& [board, moves] : all) {
    const auto found = allowed.find(board);
    if (found == allowed.end() || found->second != moves) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << "of " << all.size() << " boards";
}

INSTANTIATE_TEST_SUITE_P(Gaps, MoveAutomatonTest, ::testing::ValuesIn(kReachCases),
                         support::CaseName());

// Every state the automaton reaches by a move refuses the opposite move, as the search always
// did, and names only states of the table.
TEST(MoveAutomaton, RefusesTheMoveStraightBack) {
  constexpr int kOpposite[4] = {1, 0, 3, 2};
  std::vector<std::vector<bool>> entered(solver::kMoveStateCount, std::vector<bool>(4, false));
  std::vector<bool> seen(solver::kMoveStateCount, false);
  std::vector<int> queue = {solver::kMoveStart};
  seen[solver::kMoveStart] = true;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    for (int direction = 0; direction < 4; ++direction) {
      const int next = solver::kMoveNext[queue[i]][direction];
      ASSERT_GE(next, 0);
      ASSERT_LT(next, solver::kMoveStateCount);
      if (next == solver::kMoveDead) continue;
      entered[next][direction] = true;
      if (!seen[next]) queue.push_back(next);
      seen[next] = true;
    }
  }
  int refused = 0;
  int entries = 0;
  for (int state = 0; state < solver::kMoveStateCount; ++state) {
    for (int direction = 0; direction < 4; ++direction) {
      if (!entered[state][direction]) continue;
      ++entries;
      if (solver::kMoveNext[state][kOpposite[direction]] == solver::kMoveDead) ++refused;
    }
  }
  EXPECT_GT(entries, 0);
  EXPECT_EQ(refused, entries);
}

}  // namespace
