// A waited-for hint on the hardest board: the hint's own worker on the SDL backend's threads,
// H pressed right after the shuffle, timed until the hint shows. Run it beside a busy program
// on the same core (bench/hint_wait.sh) to see what the worker's priority while H waits buys.
// With --slide SECONDS: no H, a slide every 500 ms off the known solution instead, and the
// worker's processor time over them beside what one bounded pass a slide (the worker before its
// budget) would have taken.
// Usage: hint_wait_bench TABLES-FILE [SEED] [--slide SECONDS]   (without a seed, or with 0:
// the hardest of seeds 1..1000, by the solver's nodes)
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "hint/hint.h"
#include "puzzle/board.h"
#include "puzzle/shuffle.h"
#include "solver/solver.h"
#include "tests/support/board_gap.h"
#include "tools/solve/pattern_file.h"

namespace {

using Clock = std::chrono::steady_clock;

void Shuffle(unsigned seed) {
  std::srand(seed);
  ResetBoard();
  ShuffleBoard();
}

unsigned HardestSeed() {
  unsigned hardest = 1;
  std::uint64_t most = 0;
  for (unsigned seed = 1; seed <= 1000; ++seed) {
    Shuffle(seed);
    solver::Solution solution;
    if (solver::SolveOptimal(board.cells, &solution) && solution.nodes > most) {
      most = solution.nodes;
      hardest = seed;
    }
  }
  return hardest;
}

double CpuMs(clockid_t clock) {
  timespec at;
  clock_gettime(clock, &at);
  return static_cast<double>(at.tv_sec) * 1e3 + static_cast<double>(at.tv_nsec) / 1e6;
}

// A neighbour of the gap other than `besides`, from a fixed walk.
int NextCell(unsigned& walk, int besides) {
  const int gap = support::GapCell();
  for (;;) {
    walk = walk * 1103515245u + 12345u;
    const int step = static_cast<int>(walk >> 16) % 4;
    const CellPosition to = {gap % 4 + kDirections[step].col, gap / 4 + kDirections[step].row};
    const int cell = to.row * 4 + to.col;
    if (OnBoard(to.col, to.row) && cell != besides) return cell;
  }
}

// Slides every 500 ms for `seconds`, polling as the play scene does every 16 ms.
int SlideWithoutHints(int seconds) {
  while (hintShown.par == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    PollHints();
  }
  int rest = hintShown.par;
  double bounded = 0;
  unsigned walk = 7;
  int back = -1;
  const double processBefore = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
  const double mainBefore = CpuMs(CLOCK_THREAD_CPUTIME_ID);
  for (int slide = 0; slide < seconds * 2; ++slide) {
    const int from = support::GapCell();
    const int cell = NextCell(walk, back);
    SlideTile(cell % 4, cell / 4);
    HintAfterSlide({cell % 4, cell / 4});
    back = from;
    for (int frame = 0; frame < 31; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
      PollHints();
    }
    // What the worker once spent on this slide, here on the main thread (not counted below).
    solver::Solution within;
    const auto start = Clock::now();
    const solver::SolveOutcome outcome =
        solver::SolveWithin(board.cells, rest - 1, &within, nullptr, rest - 1);
    bounded += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    rest = outcome == solver::SolveFound ? within.length : rest + 1;
  }
  const double worker = (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processBefore) -
                        (CpuMs(CLOCK_THREAD_CPUTIME_ID) - mainBefore);
  std::printf(
      "%d s of a slide every 500 ms without H: the worker %.1f ms, %.3f%% of a core; "
      "one bounded pass a slide would take %.1f ms, %.3f%%\n",
      seconds, worker, worker / seconds / 10, bounded, bounded / seconds / 10);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: hint_wait_bench TABLES-FILE [SEED]\n");
    return 2;
  }
  const std::string problem = LoadPatternFile(argv[1]);
  if (!problem.empty()) {
    std::fprintf(stderr, "hint_wait_bench: %s\n", problem.c_str());
    return 1;
  }
  unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 0;
  if (seed == 0) seed = HardestSeed();
  Shuffle(seed);
  BeginHints();
  if (argc > 4 && std::string(argv[3]) == "--slide") {
    HintNewGame();
    std::printf("seed %u: ", seed);
    const int status = SlideWithoutHints(std::atoi(argv[4]));
    StopHints();
    return status;
  }
  const auto start = Clock::now();
  HintNewGame();
  bool shown = AskForHint();
  while (!shown) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    shown = PollHints();
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("seed %u: the hint asked for at the shuffle shows after %.0f ms (par %d)\n", seed, ms,
              hintShown.par);
  StopHints();
  return 0;
}
