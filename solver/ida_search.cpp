// IDA*: depth-first passes under a rising bound. Each board is priced four times, by each
// grouping's tables read straight and read across the main diagonal, and the largest sum counts. A
// move shifts one tile, so each reading updates one group's index in a few steps instead of ranking
// the placement again, and a node asks memory for all its children's entries at once.
#include <cstring>

#include "solver/pattern_tables.h"
#include "solver/solver.h"

namespace {

// Per grouping: straight, then transposed.
constexpr int kReadings = 2 * kPatternGroupings;
constexpr std::uint8_t kNoGroup = 0xff;

struct Slot {
  std::uint8_t group;  // within the reading's grouping
  std::uint8_t slot;
};

constexpr int Grouping(int reading) { return reading / 2; }
constexpr bool Transposed(int reading) { return reading % 2 == 1; }
constexpr int GroupOf(int reading, int group) {
  return Grouping(reading) * kGroupsPerGrouping + group;
}

struct Layout {
  // Per reading: a real cell's cell in that reading, a real tile's group and slot there.
  std::uint8_t cell[kReadings][kSolverCells];
  Slot tile[kReadings][kSolverCells];
  // A slot's weight in its group's index: the product of the radices after it.
  std::uint32_t weight[kPatternGroupCount][kPatternGroupMax];
  std::uint8_t neighbours[kSolverCells][5];  // ends with 0xff
};

Layout MakeLayout() {
  Layout layout = {};
  for (int reading = 0; reading < kReadings; ++reading) {
    for (int cell = 0; cell < kSolverCells; ++cell) {
      layout.cell[reading][cell] =
          static_cast<std::uint8_t>(Transposed(reading) ? TransposeCell(cell) : cell);
      layout.tile[reading][cell] = {kNoGroup, 0};
    }
  }
  for (int g = 0; g < kPatternGroupCount; ++g) {
    const int size = kPatternGroups[g].size;
    const int grouping = g / kGroupsPerGrouping;
    for (int i = 0; i < size; ++i) {
      const int tile = kPatternGroups[g].tiles[i];
      const Slot slot = {static_cast<std::uint8_t>(g % kGroupsPerGrouping),
                         static_cast<std::uint8_t>(i)};
      layout.tile[2 * grouping][tile] = slot;
      // In the transposed reading the real tile u stands for tile T(u).
      layout.tile[2 * grouping + 1][TransposeCell(tile)] = slot;
      std::uint32_t weight = 1;
      for (int j = size - 1; j > i; --j) weight *= static_cast<std::uint32_t>(kSolverCells - j);
      layout.weight[g][i] = weight;
    }
  }
  for (int cell = 0; cell < kSolverCells; ++cell) {
    int n = 0;
    const int row = cell / 4;
    const int col = cell % 4;
    if (row > 0) layout.neighbours[cell][n++] = static_cast<std::uint8_t>(cell - 4);
    if (row < 3) layout.neighbours[cell][n++] = static_cast<std::uint8_t>(cell + 4);
    if (col > 0) layout.neighbours[cell][n++] = static_cast<std::uint8_t>(cell - 1);
    if (col < 3) layout.neighbours[cell][n++] = static_cast<std::uint8_t>(cell + 1);
    for (; n < 5; ++n) layout.neighbours[cell][n] = 0xff;
  }
  return layout;
}

const Layout kLayout = MakeLayout();

// A board's price in both readings: each group's index, Manhattan part and value.
struct Price {
  std::uint32_t index[kReadings][kGroupsPerGrouping];
  std::uint8_t distance[kReadings][kGroupsPerGrouping];
  std::uint8_t value[kReadings][kGroupsPerGrouping];
  int sum[kReadings];
};

struct Search {
  std::uint8_t tileAt[kSolverCells];
  // Per reading, the group and slot of the tile on each of that reading's cells, kept beside
  // tileAt so that an index update reads one array instead of three.
  Slot slotAt[kReadings][kSolverCells];
  const std::uint8_t* tables[kPatternGroupCount];
  std::uint8_t path[kMaxSolutionMoves];
  int bound;
  std::uint64_t nodes;
  const std::atomic<bool>* stop;
  bool stopped;
};

int Entry(const Search& s, int g, std::uint32_t index) {
  return s.tables[g][index >> 1] >> ((index & 1) * 4) & 15;
}

// The index after the tile in `slot` moves from real cell a to real cell b. Only the digits of
// the group's tiles on cells between the two change: none for a step along a row of the reading,
// the three cells passed over for a step along a column.
inline __attribute__((always_inline)) std::uint32_t MovedIndex(const Search& s, int reading,
                                                               Slot moved, std::uint32_t index,
                                                               int a, int b) {
  const int from = kLayout.cell[reading][a];
  const int to = kLayout.cell[reading][b];
  const int step = to > from ? 1 : -1;
  const std::uint32_t* weight = kLayout.weight[GroupOf(reading, moved.group)];
  std::int32_t digit = to - from;
  std::int32_t others = 0;
  if (to - from == 4 || from - to == 4) {
    const int low = from < to ? from : to;
    for (int c = low + 1; c < low + 4; ++c) {
      const Slot there = s.slotAt[reading][c];
      if (there.group != moved.group) continue;
      if (there.slot < moved.slot) {
        digit -= step;
      } else {
        others += step * static_cast<std::int32_t>(weight[there.slot]);
      }
    }
  }
  return index +
         static_cast<std::uint32_t>(digit * static_cast<std::int32_t>(weight[moved.slot]) + others);
}

void SwapSlots(Search& s, int a, int b) {
  for (int reading = 0; reading < kReadings; ++reading) {
    Slot* at = s.slotAt[reading];
    const Slot held = at[kLayout.cell[reading][a]];
    at[kLayout.cell[reading][a]] = at[kLayout.cell[reading][b]];
    at[kLayout.cell[reading][b]] = held;
  }
}

Price PriceBoard(const Search& s) {
  Price p = {};
  std::uint8_t cellOf[kSolverCells];
  for (int cell = 0; cell < kSolverCells; ++cell)
    cellOf[s.tileAt[cell]] = static_cast<std::uint8_t>(cell);
  for (int reading = 0; reading < kReadings; ++reading) {
    for (int g = 0; g < kGroupsPerGrouping; ++g) {
      std::uint8_t cells[kPatternGroupMax];
      int distance = 0;
      const PatternGroup& group = kPatternGroups[GroupOf(reading, g)];
      for (int i = 0; i < group.size; ++i) {
        // The reading's tile group.tiles[i] is the real tile T^reading of it.
        const int real = kLayout.cell[reading][group.tiles[i]];
        cells[i] = kLayout.cell[reading][cellOf[real]];
        distance += TileDistance(group.tiles[i], cells[i]);
      }
      p.index[reading][g] = PatternIndex(cells, group.size);
      p.distance[reading][g] = static_cast<std::uint8_t>(distance);
      p.value[reading][g] = static_cast<std::uint8_t>(
          distance + 2 * Entry(s, GroupOf(reading, g), p.index[reading][g]));
      p.sum[reading] += p.value[reading][g];
    }
  }
  return p;
}

int Larger(const Price& p) {
  int larger = p.sum[0];
  for (int reading = 1; reading < kReadings; ++reading) {
    if (p.sum[reading] > larger) larger = p.sum[reading];
  }
  return larger;
}

struct Child {
  int cell;
  int tile;
  int distanceStep;
  std::uint32_t index[kReadings];
};

// Returns true once the gap path of length `bound` is found; `from` is the gap's last cell,
// which the next move never steps back into.
bool Descend(Search& s, int depth, int gap, int from, const Price& p) {
  if (p.sum[0] == 0) return true;
  if ((++s.nodes & 0x3fff) == 0 && s.stop != nullptr && s.stop->load(std::memory_order_relaxed)) {
    s.stopped = true;
  }
  if (s.stopped) return false;
  Child children[4];
  int count = 0;
  for (const std::uint8_t* n = kLayout.neighbours[gap]; *n != 0xff; ++n) {
    if (*n == from) continue;
    Child& c = children[count++];
    c.cell = *n;
    c.tile = s.tileAt[c.cell];
    c.distanceStep = TileDistance(c.tile, gap) - TileDistance(c.tile, c.cell);
    for (int reading = 0; reading < kReadings; ++reading) {
      const Slot slot = kLayout.tile[reading][c.tile];
      c.index[reading] = MovedIndex(s, reading, slot, p.index[reading][slot.group], c.cell, gap);
      __builtin_prefetch(s.tables[GroupOf(reading, slot.group)] + (c.index[reading] >> 1));
    }
  }
  // Prices every child, then tries the cheapest first: in the last pass that finds the path
  // sooner, and the entries are already on their way.
  const int limit = s.bound - depth - 1;
  Price prices[4];
  int order[4];
  int estimates[4];
  int kept = 0;
  for (int k = 0; k < count; ++k) {
    const Child& c = children[k];
    Price& child = prices[k];
    child = p;
    // A grouping whose sum already exceeds the limit prunes the child: the later groupings'
    // entries are then never read.
    int estimate = 0;
    for (int reading = 0; reading < kReadings && estimate <= limit; ++reading) {
      const int g = kLayout.tile[reading][c.tile].group;
      const int distance = p.distance[reading][g] + c.distanceStep;
      const int value = distance + 2 * Entry(s, GroupOf(reading, g), c.index[reading]);
      child.index[reading][g] = c.index[reading];
      child.distance[reading][g] = static_cast<std::uint8_t>(distance);
      child.value[reading][g] = static_cast<std::uint8_t>(value);
      child.sum[reading] = p.sum[reading] - p.value[reading][g] + value;
      if (child.sum[reading] > estimate) estimate = child.sum[reading];
    }
    if (estimate > limit) continue;
    int at = kept++;
    for (; at > 0 && estimates[at - 1] > estimate; --at) {
      order[at] = order[at - 1];
      estimates[at] = estimates[at - 1];
    }
    order[at] = k;
    estimates[at] = estimate;
  }
  for (int k = 0; k < kept; ++k) {
    const Child& c = children[order[k]];
    s.tileAt[gap] = static_cast<std::uint8_t>(c.tile);
    s.tileAt[c.cell] = kSolverGap;
    SwapSlots(s, gap, c.cell);
    s.path[depth] = static_cast<std::uint8_t>(c.cell);
    const bool found = Descend(s, depth + 1, c.cell, gap, prices[order[k]]);
    s.tileAt[c.cell] = static_cast<std::uint8_t>(c.tile);
    s.tileAt[gap] = kSolverGap;
    SwapSlots(s, gap, c.cell);
    if (found) return true;
  }
  return false;
}

void Load(Search& s, const std::int32_t (&cells)[kSolverCells]) {
  for (int g = 0; g < kPatternGroupCount; ++g) s.tables[g] = PatternTable(g);
  for (int cell = 0; cell < kSolverCells; ++cell)
    s.tileAt[cell] = static_cast<std::uint8_t>(cells[cell]);
  for (int reading = 0; reading < kReadings; ++reading) {
    for (int cell = 0; cell < kSolverCells; ++cell)
      s.slotAt[reading][kLayout.cell[reading][cell]] = kLayout.tile[reading][s.tileAt[cell]];
  }
}

}  // namespace

bool IsSolvable(const std::int32_t (&cells)[kSolverCells]) {
  std::uint32_t seen = 0;
  int gap = -1;
  for (int cell = 0; cell < kSolverCells; ++cell) {
    if (cells[cell] < 0 || cells[cell] >= kSolverCells) return false;
    seen |= 1u << cells[cell];
    if (cells[cell] == kSolverGap) gap = cell;
  }
  if (seen != 0xffff) return false;
  // Each move swaps the gap with a tile: the permutation's parity flips with every move, and so
  // does the parity of the gap's distance from its own corner.
  int inversions = 0;
  for (int i = 0; i < kSolverCells; ++i) {
    for (int j = i + 1; j < kSolverCells; ++j) inversions += cells[i] > cells[j];
  }
  const int distance = (3 - gap / 4) + (3 - gap % 4);
  return (inversions + distance) % 2 == 0;
}

int PatternEstimate(const std::int32_t (&cells)[kSolverCells]) {
  if (!PatternTablesReady() || !IsSolvable(cells)) return -1;
  Search s = {};
  Load(s, cells);
  return Larger(PriceBoard(s));
}

bool SolveOptimal(const std::int32_t (&cells)[kSolverCells], Solution* out,
                  const std::atomic<bool>* stop) {
  out->length = -1;
  out->nodes = 0;
  if (!PatternTablesReady() || !IsSolvable(cells)) return false;
  Search s = {};
  Load(s, cells);
  s.stop = stop;
  const Price p = PriceBoard(s);
  int gap = 0;
  while (s.tileAt[gap] != kSolverGap) ++gap;
  // Every move changes each sum by an odd amount, so the bound keeps its parity.
  for (s.bound = Larger(p); s.bound <= kMaxSolutionMoves; s.bound += 2) {
    const bool found = Descend(s, 0, gap, -1, p);
    out->nodes = s.nodes;
    if (s.stopped) return false;
    if (found) {
      out->length = s.bound;
      std::memcpy(out->gapPath, s.path, static_cast<std::size_t>(s.bound));
      return true;
    }
  }
  return false;
}
