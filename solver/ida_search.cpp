// IDA*: depth-first passes under a rising bound. Each board is priced four times, by each
// grouping's tables read straight and read across the main diagonal, and the largest sum counts.
// Every reading's sum is the Manhattan distance, which all four share, plus twice the tables'
// excess over it, each read from its group's plane for a gap walled in by the group or for a
// free one. A move shifts one tile, so each reading updates one group's index and cells from
// small tables without a branch, and a node asks memory for all its children's entries at once.
#include <cstring>

#include "solver/move_automaton.h"
#include "solver/pattern_tables.h"
#include "solver/solver.h"

namespace solver {

namespace {

// Per grouping: straight, then transposed.
constexpr int kReadings = 2 * kPatternGroupings;
// A tile's code in a reading: its group times 8 plus its slot; the gap, in no group, has
// kNoCode.
constexpr int kCodes = 32;
constexpr std::uint8_t kNoCode = kCodes - 1;

constexpr int Grouping(int reading) { return reading / 2; }
constexpr bool Transposed(int reading) { return reading % 2 == 1; }
constexpr int ReadingCell(int reading, int cell) {
  return Transposed(reading) ? TransposeCell(cell) : cell;
}

// A tile's step from `cell` into the gap's cell, as each reading sees it.
struct Move {
  std::uint8_t cell;
  std::uint8_t direction;             // the gap's: up, down, left, right
  std::int8_t sign[kReadings];        // +1 when the reading's cell number grows
  std::uint8_t reach[kReadings];      // 1 along the reading's rows, 4 along its columns
  std::uint8_t passed[kReadings][3];  // the reading's cells a column step steps over
  std::uint16_t flip[kReadings];      // the reading's two cells, one bit each
  std::uint16_t wall[kReadings];      // the neighbours of the cell the tile leaves
};

struct SearchSetup {
  std::uint8_t code[kReadings][kSolverCells];  // per real tile
  // A code's weight in its group's index, and what a column step of it gains from the tile
  // it passes: the passed tile's own weight if it comes later in the group, less the moving
  // tile's weight if earlier, nothing from another group.
  std::int32_t weight[kPatternGroupings][kCodes];
  std::int32_t passing[kPatternGroupings][kCodes][kCodes];
  Move moves[kSolverCells][4];
  std::uint8_t moveCount[kSolverCells];
};

constexpr std::uint8_t CodeOf(int group, int slot) {
  return static_cast<std::uint8_t>(group * 8 + slot);
}

void SetUpGroups(SearchSetup& setup) {
  for (int reading = 0; reading < kReadings; ++reading) {
    for (int tile = 0; tile < kSolverCells; ++tile) setup.code[reading][tile] = kNoCode;
  }
  for (int g = 0; g < kPatternGroupCount; ++g) {
    const PatternGroup& group = kPatternGroups[g];
    const int grouping = g / kGroupsPerGrouping;
    for (int i = 0; i < group.size; ++i) {
      const std::uint8_t code = CodeOf(g % kGroupsPerGrouping, i);
      setup.code[2 * grouping][group.tiles[i]] = code;
      // In the transposed reading the real tile u stands for tile T(u).
      setup.code[2 * grouping + 1][TransposeCell(group.tiles[i])] = code;
      std::int32_t weight = 1;
      for (int j = group.size - 1; j > i; --j) weight *= kSolverCells - j;
      setup.weight[grouping][code] = weight;
    }
  }
  for (int grouping = 0; grouping < kPatternGroupings; ++grouping) {
    for (int m = 0; m < kCodes; ++m) {
      for (int c = 0; c < kCodes; ++c) {
        std::int32_t gain = 0;
        if (m != kNoCode && c != kNoCode && m / 8 == c / 8) {
          if (c % 8 > m % 8) gain = setup.weight[grouping][c];
          if (c % 8 < m % 8) gain = -setup.weight[grouping][m];
        }
        setup.passing[grouping][m][c] = gain;
      }
    }
  }
}

Move MakeMove(int cell, int gap, int direction) {
  Move move = {};
  move.cell = static_cast<std::uint8_t>(cell);
  move.direction = static_cast<std::uint8_t>(direction);
  for (int reading = 0; reading < kReadings; ++reading) {
    const int from = ReadingCell(reading, cell);
    const int to = ReadingCell(reading, gap);
    move.sign[reading] = static_cast<std::int8_t>(to > from ? 1 : -1);
    move.flip[reading] = static_cast<std::uint16_t>(1u << from | 1u << to);
    move.wall[reading] = Neighbours(from);
    const bool column = to - from == 4 || from - to == 4;
    move.reach[reading] = static_cast<std::uint8_t>(column ? 4 : 1);
    const int low = from < to ? from : to;
    for (int k = 0; column && k < 3; ++k) {
      move.passed[reading][k] = static_cast<std::uint8_t>(low + 1 + k);
    }
  }
  return move;
}

void SetUpMoves(SearchSetup& setup) {
  for (int gap = 0; gap < kSolverCells; ++gap) {
    int n = 0;
    const int row = gap / 4;
    const int col = gap % 4;
    if (row > 0) setup.moves[gap][n++] = MakeMove(gap - 4, gap, 0);
    if (row < 3) setup.moves[gap][n++] = MakeMove(gap + 4, gap, 1);
    if (col > 0) setup.moves[gap][n++] = MakeMove(gap - 1, gap, 2);
    if (col < 3) setup.moves[gap][n++] = MakeMove(gap + 1, gap, 3);
    setup.moveCount[gap] = static_cast<std::uint8_t>(n);
  }
}

SearchSetup MakeSetup() {
  SearchSetup setup = {};
  SetUpGroups(setup);
  SetUpMoves(setup);
  return setup;
}

const SearchSetup kSetup = MakeSetup();

// A board's price: the Manhattan distance, and per reading each group's index, cells and
// excess (the table's entry) with their sum.
struct Price {
  std::uint32_t index[kReadings][kGroupsPerGrouping];
  std::uint16_t cells[kReadings][kGroupsPerGrouping];  // one bit each
  std::uint8_t excess[kReadings][kGroupsPerGrouping];
  std::int32_t sum[kReadings];
  std::int32_t distance;
};

struct Search {
  std::uint8_t tileAt[kSolverCells];
  // Per reading, the code of the tile on each of that reading's cells.
  std::uint8_t codeAt[kReadings][kSolverCells];
  const std::uint8_t* tables[kReadings][kGroupsPerGrouping][2];  // free gap, walled gap
  std::uint8_t path[kMaxSolutionMoves];
  int bound;
  std::uint64_t nodes;
  const std::atomic<bool>* stop;
  bool stopped;
};

inline int Entry(const std::uint8_t* table, std::uint32_t index) {
  return table[index >> 2] >> ((index & 3) * 2) & 3;
}

// The plane to read: 1 when the group's cells wall the gap in on every side.
inline int Plane(std::uint16_t cells, std::uint16_t wall) { return (cells & wall) == wall; }

// The group's index after the tile with `code` makes `move`: only the digits of the group's
// tiles on the cells passed over change, and a row step passes over none.
inline std::uint32_t MovedIndex(const Search& s, int reading, const Move& move, int code,
                                std::uint32_t index) {
  const int grouping = Grouping(reading);
  const std::uint8_t* at = s.codeAt[reading];
  const std::int32_t* passing = kSetup.passing[grouping][code];
  std::int32_t change = kSetup.weight[grouping][code];
  if (move.reach[reading] != 1) {
    change = 4 * change + passing[at[move.passed[reading][0]]] +
             passing[at[move.passed[reading][1]]] + passing[at[move.passed[reading][2]]];
  }
  return index + static_cast<std::uint32_t>(move.sign[reading] * change);
}

void SwapCodes(Search& s, int a, int b) {
  for (int reading = 0; reading < kReadings; ++reading) {
    std::uint8_t* at = s.codeAt[reading];
    const int ra = ReadingCell(reading, a);
    const int rb = ReadingCell(reading, b);
    const std::uint8_t held = at[ra];
    at[ra] = at[rb];
    at[rb] = held;
  }
}

Price PriceBoard(const Search& s) {
  Price p = {};
  std::uint8_t cellOf[kSolverCells];
  for (int cell = 0; cell < kSolverCells; ++cell) {
    cellOf[s.tileAt[cell]] = static_cast<std::uint8_t>(cell);
    if (s.tileAt[cell] != kSolverGap) p.distance += TileDistance(s.tileAt[cell], cell);
  }
  for (int reading = 0; reading < kReadings; ++reading) {
    const std::uint16_t wall = Neighbours(ReadingCell(reading, cellOf[kSolverGap]));
    for (int g = 0; g < kGroupsPerGrouping; ++g) {
      std::uint8_t cells[kPatternGroupMax];
      const PatternGroup& group = kPatternGroups[Grouping(reading) * kGroupsPerGrouping + g];
      for (int i = 0; i < group.size; ++i) {
        // The reading's tile group.tiles[i] is the real tile T^reading of it.
        const int real = ReadingCell(reading, group.tiles[i]);
        cells[i] = static_cast<std::uint8_t>(ReadingCell(reading, cellOf[real]));
        p.cells[reading][g] = static_cast<std::uint16_t>(p.cells[reading][g] | 1u << cells[i]);
      }
      p.index[reading][g] = PatternIndex(cells, group.size);
      const std::uint8_t* table = s.tables[reading][g][Plane(p.cells[reading][g], wall)];
      p.excess[reading][g] = static_cast<std::uint8_t>(Entry(table, p.index[reading][g]));
      p.sum[reading] += p.excess[reading][g];
    }
  }
  return p;
}

int Estimate(const Price& p) {
  int larger = p.sum[0];
  for (int reading = 1; reading < kReadings; ++reading) {
    if (p.sum[reading] > larger) larger = p.sum[reading];
  }
  return p.distance + 2 * larger;
}

struct Child {
  const Move* move;
  int tile;
  int distance;
  int state;
  std::uint32_t index[kReadings];
  std::uint16_t cells[kReadings];
  const std::uint8_t* table[kReadings];  // the plane the child's entry is read from
};

// Returns true once the gap path of length `bound` is found. `state` is the move automaton's
// after the path so far: a move into its dead state ends a move string that a smaller path
// does the same as, on cells this one visits. The smallest optimal path holds no such string,
// and each of its boards passes the bound (the estimate never overshoots), so skipping them
// keeps the last pass's answer optimal.
bool Descend(Search& s, int depth, int gap, int state, const Price& p) {
  if (p.distance == 0) return true;
  if ((++s.nodes & 0x3fff) == 0 && s.stop != nullptr && s.stop->load(std::memory_order_relaxed)) {
    s.stopped = true;
  }
  if (s.stopped) return false;
  const int limit = s.bound - depth - 1;
  Child children[4];
  int count = 0;
  for (int k = 0; k < kSetup.moveCount[gap]; ++k) {
    const Move& move = kSetup.moves[gap][k];
    const int next = kMoveNext[state][move.direction];
    if (next == kMoveDead) continue;
    Child& c = children[count];
    c.move = &move;
    c.tile = s.tileAt[move.cell];
    c.state = next;
    c.distance = p.distance + TileDistance(c.tile, gap) - TileDistance(c.tile, move.cell);
    if (c.distance > limit) continue;
    ++count;
    for (int reading = 0; reading < kReadings; ++reading) {
      const int code = kSetup.code[reading][c.tile];
      const int g = code / 8;
      c.index[reading] = MovedIndex(s, reading, move, code, p.index[reading][g]);
      c.cells[reading] = static_cast<std::uint16_t>(p.cells[reading][g] ^ move.flip[reading]);
      c.table[reading] = s.tables[reading][g][Plane(c.cells[reading], move.wall[reading])];
      __builtin_prefetch(c.table[reading] + (c.index[reading] >> 2));
    }
  }
  // Prices every child, then tries the cheapest first: in the last pass that finds the path
  // sooner, and the entries are already on their way.
  Price prices[4];
  int order[4];
  int estimates[4];
  int kept = 0;
  for (int k = 0; k < count; ++k) {
    const Child& c = children[k];
    const int distance = c.distance;
    // A reading whose sum already exceeds the limit prunes the child: the later readings'
    // entries are then never read.
    const int room = limit - distance;
    if (room < 0) continue;
    Price& child = prices[k];
    child = p;
    child.distance = distance;
    int larger = 0;
    for (int reading = 0; reading < kReadings && 2 * larger <= room; ++reading) {
      const int g = kSetup.code[reading][c.tile] / 8;
      const int excess = Entry(c.table[reading], c.index[reading]);
      child.index[reading][g] = c.index[reading];
      child.cells[reading][g] = c.cells[reading];
      child.excess[reading][g] = static_cast<std::uint8_t>(excess);
      child.sum[reading] = p.sum[reading] - p.excess[reading][g] + excess;
      if (child.sum[reading] > larger) larger = child.sum[reading];
    }
    if (2 * larger > room) continue;
    const int estimate = distance + 2 * larger;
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
    const int cell = c.move->cell;
    s.tileAt[gap] = static_cast<std::uint8_t>(c.tile);
    s.tileAt[cell] = kSolverGap;
    SwapCodes(s, gap, cell);
    s.path[depth] = static_cast<std::uint8_t>(cell);
    const bool found = Descend(s, depth + 1, cell, c.state, prices[order[k]]);
    s.tileAt[cell] = static_cast<std::uint8_t>(c.tile);
    s.tileAt[gap] = kSolverGap;
    SwapCodes(s, gap, cell);
    if (found) return true;
  }
  return false;
}

void Load(Search& s, const std::int32_t (&cells)[kSolverCells]) {
  for (int reading = 0; reading < kReadings; ++reading) {
    for (int g = 0; g < kGroupsPerGrouping; ++g) {
      const int group = Grouping(reading) * kGroupsPerGrouping + g;
      const std::uint8_t* table = PatternTable(group);
      s.tables[reading][g][0] = table;
      s.tables[reading][g][1] = table + PatternPlaneBytes(kPatternGroups[group].size);
    }
  }
  for (int cell = 0; cell < kSolverCells; ++cell)
    s.tileAt[cell] = static_cast<std::uint8_t>(cells[cell]);
  for (int reading = 0; reading < kReadings; ++reading) {
    for (int cell = 0; cell < kSolverCells; ++cell)
      s.codeAt[reading][ReadingCell(reading, cell)] = kSetup.code[reading][s.tileAt[cell]];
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
  return Estimate(PriceBoard(s));
}

// The moves a found path takes: the search stops at the first solved board along it, which
// comes before the bound when the pass began above the board's true length.
int FoundLength(const std::int32_t (&cells)[kSolverCells], const std::uint8_t* path, int bound) {
  std::int32_t at[kSolverCells];
  std::memcpy(at, cells, sizeof at);
  int gap = 0;
  while (at[gap] != kSolverGap) ++gap;
  for (int step = 0; step < bound; ++step) {
    int misplaced = 0;
    for (int cell = 0; cell < kSolverCells; ++cell) misplaced += at[cell] != cell;
    if (misplaced == 0) return step;
    at[gap] = at[path[step]];
    at[path[step]] = kSolverGap;
    gap = path[step];
  }
  return bound;
}

SolveOutcome SolveWithin(const std::int32_t (&cells)[kSolverCells], int maxLength, Solution* out,
                         const std::atomic<bool>* stop, int minLength) {
  out->length = -1;
  out->nodes = 0;
  if (!PatternTablesReady()) return SolveNoTables;
  if (!IsSolvable(cells)) return SolveUnsolvable;
  Search s = {};
  Load(s, cells);
  s.stop = stop;
  const Price p = PriceBoard(s);
  int gap = 0;
  while (s.tileAt[gap] != kSolverGap) ++gap;
  // Every move changes each sum by an odd amount, so the bound keeps its parity.
  s.bound = Estimate(p);
  if (minLength > s.bound) s.bound += (minLength - s.bound + 1) / 2 * 2;
  if (maxLength > kMaxSolutionMoves) maxLength = kMaxSolutionMoves;
  for (; s.bound <= maxLength; s.bound += 2) {
    const bool found = Descend(s, 0, gap, kMoveStart, p);
    out->nodes = s.nodes;
    if (s.stopped) return SolveStopped;
    if (found) {
      out->length = FoundLength(cells, s.path, s.bound);
      std::memcpy(out->gapPath, s.path, static_cast<std::size_t>(out->length));
      return SolveFound;
    }
  }
  return SolveNoneWithin;
}

bool SolveOptimal(const std::int32_t (&cells)[kSolverCells], Solution* out,
                  const std::atomic<bool>* stop) {
  return SolveWithin(cells, kMaxSolutionMoves, out, stop) == SolveFound;
}

}  // namespace solver
