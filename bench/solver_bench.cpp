// The solver over boards from the game's own shuffle, one seed each, on one core: the solve
// times (median, p95, p99, max), nodes, the tables' load time and the process's memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/shuffle.h"
#include "solver/pattern_tables.h"
#include "solver/solver.h"
#include "tools/solve/pattern_file.h"

namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The resident set from /proc, in kB; 0 where there is none.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  // VmRSS is the resident set size in the form "VmRSS:", padding, a number and "kB". The match
  // must be at position 0, and the offset 6 is the length of that label; strtol then skips the
  // padding and stops at the unit.
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

// Nearest rank without interpolation: adding 0.5 before the cast rounds the position to the
// closest index. With 1000 times, q 0.95 gives 949.05, so index 949, and q 0.5 gives 499.5, so
// index 500. The values must be in ascending order and there must be at least one, since size() -
// 1 is unsigned.
double Quantile(const std::vector<double>& sorted, double q) {
  const std::size_t at = static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[at];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: solver_bench TABLES-FILE [BOARDS [FIRST-SEED]]\n");
    return 2;
  }
  const int boards = argc > 2 ? std::atoi(argv[2]) : 1000;
  const unsigned firstSeed = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1;
  // Read before the tables are loaded, so that the difference from the next reading shows what
  // loading added.
  const long before = ResidentKb();
  const auto loadStart = Clock::now();
  const std::string problem = LoadPatternFile(argv[1]);
  const double loadMs = Millis(Clock::now() - loadStart);
  if (!problem.empty()) {
    std::fprintf(stderr, "solver_bench: %s\n", problem.c_str());
    return 1;
  }
  const long loaded = ResidentKb();
  std::vector<double> times;
  std::vector<double> lengths;
  double nodes = 0;
  double maxNodes = 0;
  for (int i = 0; i < boards; ++i) {
    // Seeding anew for each board ties it to its own seed, so a seed reported as not solved can be
    // run alone with BOARDS 1 and that FIRST-SEED.
    std::srand(firstSeed + static_cast<unsigned>(i));
    ResetBoard();
    ShuffleBoard();
    solver::Solution solution;
    // The clock starts after the shuffle, so only the solve is timed.
    const auto start = Clock::now();
    if (!solver::SolveOptimal(board.cells, &solution)) {
      std::fprintf(stderr, "solver_bench: seed %u not solved\n", firstSeed + i);
      return 1;
    }
    times.push_back(Millis(Clock::now() - start));
    lengths.push_back(solution.length);
    nodes += static_cast<double>(solution.nodes);
    maxNodes = std::max(maxNodes, static_cast<double>(solution.nodes));
  }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  double total = 0;
  for (double t : times) total += t;
  double lengthSum = 0;
  for (double l : lengths) lengthSum += l;
  std::printf("boards %d (seeds %u..%u), mean optimal length %.2f\n", boards, firstSeed,
              firstSeed + boards - 1, lengthSum / boards);
  std::printf("solve ms: median %.3f  p95 %.3f  p99 %.3f  max %.3f  mean %.3f  total %.0f\n",
              Quantile(sorted, 0.5), Quantile(sorted, 0.95), Quantile(sorted, 0.99), sorted.back(),
              total / boards, total);
  std::printf("nodes: mean %.0f  max %.0f\n", nodes / boards, maxNodes);
  // The last resident figure is read here, after all the solves, so it also holds whatever memory
  // they left in use.
  std::printf(
      "tables: %zu bytes, loaded in %.1f ms; resident %ld kB before, %ld kB after, %ld kB now\n",
      solver::kPatternFileSize, loadMs, before, loaded, ResidentKb());
  return 0;
}
