// The move automaton: which gap moves the search may skip. Its table is written at build time
// by kobanza-moves (tools/moves/), which says why skipping them keeps the solutions optimal.
#pragma once

#include <cstdint>

namespace solver {

// A state stands for what the path so far ends with; the moves are the gap's, up, down, left,
// right. A move into the dead state ends a string that a smaller path does the same as.
inline constexpr int kMoveDead = 0;
inline constexpr int kMoveStart = 1;
extern const int kMoveStateCount;
extern const std::uint16_t kMoveNext[][4];

}  // namespace solver
