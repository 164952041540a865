// The tile groups of the additive pattern tables and the index of a group's placement, shared
// by the table generator and the solver.
#pragma once

#include <bit>
#include <cstdint>

namespace solver {

// Manhattan distance of a tile from its own cell.
constexpr int TileDistance(int tile, int cell) {
  const int rows = tile / 4 - cell / 4;
  const int cols = tile % 4 - cell % 4;
  return (rows < 0 ? -rows : rows) + (cols < 0 ? -cols : cols);
}

// Cells and tiles in the game's numbering: tile i belongs in cell i, the gap ends in cell 15.
inline constexpr int kSolverCells = 16;
inline constexpr int kSolverGap = 15;
inline constexpr int kPatternGroupMax = 6;

struct PatternGroup {
  int size;
  int tiles[kPatternGroupMax];
};

// Two groupings of three groups each; a board's price is the largest of their sums. The first:
// the top row with the two tiles under its middle, the left column's block down to the bottom
// row, and the three tiles around the gap's corner (of the single groupings measured, the one
// that needs the fewest nodes). The second: two 2x3 blocks down the left and right halves and
// the bottom row, cut across the first so that where one is weak the other often is not. Each
// grouping is read again transposed (the solver's reflected lookup), which the gap's corner
// allows.
inline constexpr int kPatternGroupings = 2;
inline constexpr int kGroupsPerGrouping = 3;
inline constexpr PatternGroup kPatternGroups[] = {
    {6, {0, 1, 2, 3, 5, 6}}, {6, {4, 8, 9, 12, 13, 10}}, {3, {7, 11, 14}},
    {6, {0, 1, 4, 5, 8, 9}}, {6, {2, 3, 6, 7, 10, 11}},  {3, {12, 13, 14}},
};
inline constexpr int kPatternGroupCount = sizeof kPatternGroups / sizeof kPatternGroups[0];
static_assert(kPatternGroupCount == kPatternGroupings * kGroupsPerGrouping);

// Placements of `size` distinct tiles on 16 cells: 16 * 15 * ... (size factors).
constexpr std::uint32_t PatternEntries(int size) {
  std::uint32_t entries = 1;
  for (int i = 0; i < size; ++i) entries *= static_cast<std::uint32_t>(kSolverCells - i);
  return entries;
}

// The rank of a placement (the cells of a group's tiles, in group order) among all placements:
// each cell counts only the cells not taken by the tiles before it.
inline std::uint32_t PatternIndex(const std::uint8_t* cells, int size) {
  std::uint32_t index = 0;
  std::uint32_t taken = 0;
  for (int i = 0; i < size; ++i) {
    const std::uint32_t cell = cells[i];
    const std::uint32_t below =
        static_cast<std::uint32_t>(std::popcount(taken & ((1u << cell) - 1)));
    index = index * static_cast<std::uint32_t>(kSolverCells - i) + (cell - below);
    taken |= 1u << cell;
  }
  return index;
}

// The cells beside `cell`, one bit each.
constexpr std::uint16_t Neighbours(int cell) {
  const std::uint32_t at = 1u << cell;
  return static_cast<std::uint16_t>((at >> 4) | ((at << 4) & 0xffff) | ((at & ~0x1111u) >> 1) |
                                    ((at & ~0x8888u) << 1));
}

// The cell across the main diagonal: row and column swap.
constexpr int TransposeCell(int cell) { return (cell % 4) * 4 + cell / 4; }

}  // namespace solver
