// kobanza-solve: the optimal solution length of each board read from the input, with the tile
// to slide first and the time it took. One board a line, sixteen numbers in reading order,
// 0 for the gap (solved is 1 2 ... 15 0); each output line is
//   LENGTH FIRST-TILE MILLISECONDS NODES
// with FIRST-TILE 0 for a board already solved, or "unsolvable".
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "solver/solver.h"
#include "tools/solve/pattern_file.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: kobanza-solve [--tables FILE] [FILE]\n"
               "Reads boards (sixteen numbers a line, 0 for the gap) from FILE or stdin.\n"
               "FILE defaults to patterns.dat in the run folder beside this program.\n");
}

std::string DefaultTables(const char* argv0) {
  std::string self = argv0;
  const std::size_t slash = self.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : self.substr(0, slash);
  return folder + "/run/patterns.dat";
}

// Reads the game's numbering from a line's numbers: tile k (1..15) is the game's tile k - 1.
bool ParseBoard(const std::string& line, std::int32_t (&cells)[kSolverCells]) {
  std::istringstream in(line);
  int count = 0;
  for (long value; in >> value;) {
    if (count == kSolverCells || value < 0 || value >= kSolverCells) return false;
    cells[count++] = value == 0 ? kSolverGap : static_cast<std::int32_t>(value - 1);
  }
  return count == kSolverCells && in.eof();
}

}  // namespace

int main(int argc, char** argv) {
  std::string tables = DefaultTables(argv[0]);
  const char* input = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--tables") == 0 && i + 1 < argc) {
      tables = argv[++i];
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      Usage();
      return 2;
    } else if (input == nullptr) {
      input = argv[i];
    } else {
      Usage();
      return 2;
    }
  }
  const std::string problem = LoadPatternFile(tables);
  if (!problem.empty()) {
    std::fprintf(stderr, "kobanza-solve: %s\n", problem.c_str());
    return 1;
  }
  std::FILE* source =
      input == nullptr || std::strcmp(input, "-") == 0 ? stdin : std::fopen(input, "r");
  if (source == nullptr) {
    std::fprintf(stderr, "kobanza-solve: cannot open %s\n", input);
    return 1;
  }
  int status = 0;
  int lineNumber = 0;
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, source) != nullptr) {
    ++lineNumber;
    std::string line = buffer;
    if (line.find_first_not_of(" \t\r\n") == std::string::npos || line[0] == '#') continue;
    std::int32_t cells[kSolverCells];
    if (!ParseBoard(line, cells)) {
      std::fprintf(stderr, "kobanza-solve: line %d: not sixteen numbers 0..15\n", lineNumber);
      status = 1;
      continue;
    }
    if (!IsSolvable(cells)) {
      std::printf("unsolvable\n");
      continue;
    }
    Solution solution;
    const auto start = std::chrono::steady_clock::now();
    SolveOptimal(cells, &solution);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const int first = solution.length > 0 ? cells[solution.gapPath[0]] + 1 : 0;
    std::printf("%d %d %.3f %llu\n", solution.length, first, took.count(),
                static_cast<unsigned long long>(solution.nodes));
    std::fflush(stdout);
  }
  if (source != stdin) std::fclose(source);
  return status;
}
