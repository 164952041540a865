// The hint's work after slides off the optimal path, on boards from the game's own shuffle: a
// player follows the hint and now and then slides another tile. Each such slide costs either
// a whole solve of the new board (as the hint once did) or one pass bounded by the known rest
// less one, which is the slide back and the rest when it finds nothing. Both are timed on the
// same boards; their lengths must agree.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/shuffle.h"
#include "solver/solver.h"
#include "tools/solve/pattern_file.h"

namespace {

using Clock = std::chrono::steady_clock;
using Cells = std::int32_t[solver::kSolverCells];

constexpr int kEarly = 40;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Tally {
  std::vector<double> times;
  double nodes = 0;
  double total = 0;
  void Add(double ms, std::uint64_t n) {
    times.push_back(ms);
    total += ms;
    nodes += static_cast<double>(n);
  }
  void Print(const char* name) {
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double q) {
      return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5)];
    };
    std::printf(
        "%-8s total %8.0f ms  per slide: median %.3f  p95 %.3f  p99 %.3f  max %.3f ms;"
        "  nodes %.0f (mean %.0f)\n",
        name, total, at(0.5), at(0.95), at(0.99), sorted.back(), nodes,
        nodes / static_cast<double>(sorted.size()));
  }
};

int GapOf(const Cells& cells) {
  int gap = 0;
  while (cells[gap] != solver::kSolverGap) ++gap;
  return gap;
}

void Slide(Cells& cells, int cell) {
  const int gap = GapOf(cells);
  cells[gap] = cells[cell];
  cells[cell] = solver::kSolverGap;
}

// A slide that is neither the path's next one nor back to `from`, chosen by `pick`.
int OffPathCell(const Cells& cells, int next, int from, unsigned pick) {
  const int gap = GapOf(cells);
  int options[4];
  int n = 0;
  const int around[4] = {gap - 4, gap + 4, gap - 1, gap + 1};
  for (int k = 0; k < 4; ++k) {
    const int cell = around[k];
    if (cell < 0 || cell >= solver::kSolverCells) continue;
    if (k >= 2 && cell / 4 != gap / 4) continue;
    if (cell != next && cell != from) options[n++] = cell;
  }
  return n == 0 ? -1 : options[pick % static_cast<unsigned>(n)];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: hint_bench TABLES-FILE [BOARDS [FIRST-SEED [EVERY]]]\n");
    return 2;
  }
  const int boards = argc > 2 ? std::atoi(argv[2]) : 100;
  const unsigned firstSeed = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1;
  // One slide off the path after this many slides. A slide off mostly adds a move, so at
  // least three, or the game need not end.
  const int every = argc > 4 ? std::max(3, std::atoi(argv[4])) : 4;
  const std::string problem = LoadPatternFile(argv[1]);
  if (!problem.empty()) {
    std::fprintf(stderr, "hint_bench: %s\n", problem.c_str());
    return 1;
  }
  Tally full;
  Tally bounded;
  // The slides with many moves left, where a whole solve costs the most.
  Tally earlyFull;
  Tally earlyBounded;
  int longer = 0;
  int shorter = 0;
  for (int i = 0; i < boards; ++i) {
    const unsigned seed = firstSeed + static_cast<unsigned>(i);
    std::srand(seed);
    ResetBoard();
    ShuffleBoard();
    Cells cells;
    std::memcpy(cells, board.cells, sizeof cells);
    solver::Solution path;
    if (!solver::SolveOptimal(cells, &path)) return 1;
    int step = 0;
    int from = -1;
    for (int slides = 1; step < path.length; ++slides) {
      const int rest = path.length - step;
      const int off = slides % every == 0 && rest > 1
                          ? OffPathCell(cells, path.gapPath[step], from, seed + slides)
                          : -1;
      if (off < 0) {
        from = GapOf(cells);
        Slide(cells, path.gapPath[step++]);
        continue;
      }
      from = GapOf(cells);
      Slide(cells, off);
      solver::Solution whole;
      auto start = Clock::now();
      solver::SolveOptimal(cells, &whole);
      const double wholeMs = Millis(Clock::now() - start);
      full.Add(wholeMs, whole.nodes);
      if (rest >= kEarly) earlyFull.Add(wholeMs, whole.nodes);
      solver::Solution within;
      start = Clock::now();
      const solver::SolveOutcome outcome =
          solver::SolveWithin(cells, rest - 1, &within, nullptr, rest - 1);
      const double withinMs = Millis(Clock::now() - start);
      bounded.Add(withinMs, within.nodes);
      if (rest >= kEarly) earlyBounded.Add(withinMs, within.nodes);
      const int length = outcome == solver::SolveFound ? within.length : rest + 1;
      if (length != whole.length) {
        std::fprintf(stderr, "hint_bench: seed %u: bounded %d, whole %d\n", seed, length,
                     whole.length);
        return 1;
      }
      (outcome == solver::SolveFound ? shorter : longer) += 1;
      // The player goes on along the new board's optimal path.
      path = whole;
      step = 0;
    }
  }
  std::printf(
      "boards %d (seeds %u..%u), a slide off the path every %d slides: %d slides "
      "off, %d onto a longer board, %d onto a shorter one\n",
      boards, firstSeed, firstSeed + boards - 1, every, longer + shorter, longer, shorter);
  full.Print("whole");
  bounded.Print("bounded");
  if (!earlyFull.times.empty()) {
    std::printf("of them %zu with %d moves or more left:\n", earlyFull.times.size(), kEarly);
    earlyFull.Print("whole");
    earlyBounded.Print("bounded");
  }
  return 0;
}
