// The optimal solver: IDA* over the additive pattern tables, read straight and transposed.
#pragma once

#include <atomic>
#include <cstdint>

#include "solver/patterns.h"

namespace solver {

// The longest optimal solution of the 4x4 puzzle is 80 moves.
inline constexpr int kMaxSolutionMoves = 80;

struct Solution {
  std::int32_t length;  // -1 when the board cannot be solved or the search was stopped
  // The cells the gap moves into, in order: each is the cell of the tile that slides next.
  std::uint8_t gapPath[kMaxSolutionMoves];
  std::uint64_t nodes;
};

// True for a board that holds each of 0..15 once (15 the gap) and can reach the solved board.
bool IsSolvable(const std::int32_t (&cells)[kSolverCells]);
// The lower bound the search starts from (for tests and the benchmark).
int PatternEstimate(const std::int32_t (&cells)[kSolverCells]);
enum SolveOutcome {
  SolveFound,
  SolveNoneWithin,  // the board needs more moves than were allowed
  SolveStopped,     // *stop turned true meanwhile
  SolveUnsolvable,
  SolveNoTables,
};

// Once the tables are ready. Returns false (and
// length -1) for an unsolvable board, missing tables, or when *stop turns true meanwhile.
bool SolveOptimal(const std::int32_t (&cells)[kSolverCells], Solution* out,
                  const std::atomic<bool>* stop = nullptr);
// An optimal solution if the board has one of at most maxLength moves; length -1 otherwise.
// A caller that knows the board needs at least minLength moves skips the passes below it, so
// deciding between two lengths of the same parity costs one pass.
SolveOutcome SolveWithin(const std::int32_t (&cells)[kSolverCells], int maxLength, Solution* out,
                         const std::atomic<bool>* stop = nullptr, int minLength = 0);

}  // namespace solver
