// kobanza-solve: the optimal solution length of each board read from the input, with the tile
// to slide first and the time it took. One board a line, sixteen numbers in reading order,
// 0 for the gap (solved is 1 2 ... 15 0); each output line is
//   LENGTH FIRST-TILE MILLISECONDS NODES
// with FIRST-TILE 0 for a board already solved, or "unsolvable".
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

int Fail(const std::string& what) {
  std::fprintf(stderr, "kobanza-solve: %s\n", what.c_str());
  return 1;
}

// Reads the game's numbering from a line's numbers: tile k (1..15) is the game's tile k - 1.
// Each of 0..15 exactly once, so a second gap or a repeated tile is no board.
bool ParseBoard(const std::string& line, std::int32_t (&cells)[solver::kSolverCells]) {
  std::istringstream in(line);
  int count = 0;
  unsigned seen = 0;
  for (long value; in >> value;) {
    if (count == solver::kSolverCells || value < 0 || value >= solver::kSolverCells) return false;
    if (seen & (1u << value)) return false;
    seen |= 1u << value;
    cells[count++] = value == 0 ? solver::kSolverGap : static_cast<std::int32_t>(value - 1);
  }
  return count == solver::kSolverCells && in.eof();
}

bool Skipped(const std::string& line) {
  return line.find_first_not_of(" \t\r\n") == std::string::npos || line[0] == '#';
}

// A named boards file must be a regular file: a FIFO or a device would block or never end,
// and a folder reads as nothing. Standard input is taken as the shell gives it.
std::FILE* OpenBoards(const char* input, std::string* problem) {
  if (input == nullptr || std::strcmp(input, "-") == 0) return stdin;
  const int fd = open(input, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *problem = std::string("cannot open ") + input + " (" + std::strerror(errno) + ")";
    return nullptr;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *problem = std::string(input) + ": not a regular file";
    close(fd);
    return nullptr;
  }
  // Reads of a regular file never block, but blocking reads keep stdio's rules simple.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "r");
  if (file == nullptr) {
    *problem = std::string("cannot open ") + input + " (" + std::strerror(errno) + ")";
    close(fd);
  }
  return file;
}

void Solve(std::int32_t (&cells)[solver::kSolverCells]) {
  if (!solver::IsSolvable(cells)) {
    std::printf("unsolvable\n");
    return;
  }
  solver::Solution solution;
  const auto start = std::chrono::steady_clock::now();
  solver::SolveOptimal(cells, &solution);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  const int first = solution.length > 0 ? cells[solution.gapPath[0]] + 1 : 0;
  std::printf("%d %d %.3f %llu\n", solution.length, first, took.count(),
              static_cast<unsigned long long>(solution.nodes));
}

// Every board's line, whatever its length; 1 for a bad board or a failed read or write.
int SolveAll(std::FILE* source, const char* name) {
  int status = 0;
  char* buffer = nullptr;
  std::size_t capacity = 0;
  int lineNumber = 0;
  for (ssize_t length; (length = getline(&buffer, &capacity, source)) >= 0;) {
    ++lineNumber;
    const std::string line(buffer, static_cast<std::size_t>(length));
    if (Skipped(line)) continue;
    std::int32_t cells[solver::kSolverCells];
    if (!ParseBoard(line, cells)) {
      std::fprintf(stderr, "kobanza-solve: line %d: not sixteen distinct numbers 0..15\n",
                   lineNumber);
      status = 1;
      continue;
    }
    Solve(cells);
    // Each answer as it comes, so a reader of a pipe sees it; a failed write ends the run.
    if (std::fflush(stdout) != 0) {
      status = Fail(std::string("cannot write the output (") + std::strerror(errno) + ")");
      break;
    }
  }
  const int readError = errno;
  if (std::ferror(source)) {
    status = Fail(std::string("cannot read ") + name + " (" + std::strerror(readError) + ")");
  }
  std::free(buffer);
  return status;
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
  if (!problem.empty()) return Fail(problem);
  std::string openProblem;
  std::FILE* source = OpenBoards(input, &openProblem);
  if (source == nullptr) return Fail(openProblem);
  int status = SolveAll(source, source == stdin ? "the standard input" : input);
  if (source != stdin) std::fclose(source);
  if (std::fclose(stdout) != 0 && status == 0) {
    status = Fail(std::string("cannot write the output (") + std::strerror(errno) + ")");
  }
  return status;
}
