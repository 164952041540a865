// The hint's worker and its handover. The worker and the loop share one request and one answer,
// and an atomic flag says whose they are, so neither waits for the other: the loop hands a board
// over only while the worker is idle and reads the answer only then.
#include "scenes/hint.h"

#include <atomic>
#include <cstring>

#include "platform/platform.h"
#include "scenes/game_state.h"
#include "solver/pattern_tables.h"

HintState hintState = {};

namespace {

struct Worker {
  plat::HANDLE thread;
  plat::HANDLE wake;
  std::atomic<int> busy;  // 1 while the worker owns the request and the answer
  std::atomic<bool> stop;
  std::atomic<bool> quit;
  std::int32_t request[kCellCount];
  std::uint32_t requestSerial;
  std::int32_t longest;  // the request's bounds on the solution's length
  std::int32_t least;
  Solution answer;
  SolveOutcome outcome;
  bool answerTaken;
};

Worker worker = {};

void Report(const char* reason) {
  char line[256];
  plat::wsprintfA(line, "kobanza: %s: %s; the hint and the par are off\n", kPatternFileName,
                  reason);
  plat::OutputDebugStringA(line);
}

// The whole file into the solver's block; one byte more tells a long file.
const char* ReadTables() {
  plat::HANDLE file =
      plat::CreateFileA(kPatternFileName, plat::GENERIC_READ, plat::FILE_SHARE_READ, nullptr,
                        plat::OPEN_EXISTING, plat::FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == plat::INVALID_HANDLE_VALUE) return "cannot be opened";
  plat::DWORD done = 0;
  std::uint8_t extra = 0;
  plat::DWORD more = 0;
  const bool read = plat::ReadFile(file, PatternFileBuffer(), kPatternFileSize, &done, nullptr) &&
                    plat::ReadFile(file, &extra, 1, &more, nullptr);
  plat::CloseHandle(file);
  if (!read) return "cannot be read";
  return AcceptPatternTables(std::size_t{done} + more);
}

void Solve() {
  worker.outcome =
      SolveWithin(worker.request, worker.longest, &worker.answer, &worker.stop, worker.least);
}

plat::DWORD RunWorker(void*) {
  while (!worker.quit.load()) {
    plat::WaitForSingleObject(worker.wake, plat::INFINITE);
    if (worker.busy.load(std::memory_order_acquire) == 0) continue;
    Solve();
    worker.busy.store(0, std::memory_order_release);
  }
  return 0;
}

bool PathHeld() { return hintState.pathSerial == hintState.boardSerial; }

bool PathKnown() {
  return PathHeld() &&
         hintState.least[hintState.pathStep] == hintState.pathLength - hintState.pathStep;
}

void ShowHint() {
  hintState.wanted = 0;
  if (hintState.pathStep >= hintState.pathLength) return;
  const int cell = hintState.path[hintState.pathStep];
  hintState.markCell = {cell % kBoardSide, cell / kBoardSide};
  hintState.markFrames = kHintMarkFrames;
  MoveCursorTo(hintState.markCell);
  gameState.hintUsed = 1;
}

void KeepPath(const Solution& solution) {
  hintState.pathSerial = hintState.boardSerial;
  hintState.pathLength = solution.length;
  hintState.pathStep = 0;
  hintState.pathFirst = 0;
  hintState.firstGap = hintState.gapCell;
  std::memcpy(hintState.path, solution.gapPath, sizeof hintState.path);
  for (int step = 0; step <= solution.length; ++step) {
    hintState.least[step] = static_cast<std::int8_t>(solution.length - step);
  }
}

// Nothing shorter than the held path: it is optimal from here on.
void TrustPath() {
  for (int step = hintState.pathStep; step <= hintState.pathLength; ++step) {
    hintState.least[step] = static_cast<std::int8_t>(hintState.pathLength - step);
  }
}

void TakeAnswer() {
  worker.answerTaken = true;
  const bool full = worker.longest >= kMaxSolutionMoves;
  if (worker.outcome == SolveFound && full && worker.requestSerial == hintState.parSerial) {
    gameState.par = worker.answer.length;
  }
  if (worker.requestSerial != hintState.boardSerial) return;
  if (worker.outcome == SolveFound) {
    KeepPath(worker.answer);
  } else if (worker.outcome == SolveNoneWithin) {
    TrustPath();
  } else {
    return;
  }
  if (hintState.wanted) ShowHint();
}

void RaiseLeast(int step, int moves) {
  if (moves > hintState.least[step]) hintState.least[step] = static_cast<std::int8_t>(moves);
}

// The gap's cell on the board before `step`, from pathFirst on.
int GapBefore(int step) {
  return step == hintState.pathFirst ? hintState.firstGap : hintState.path[step - 1];
}

// Carries the held path over a slide of the gap from `from` to `to`; false when it is lost.
// Each slide changes the fewest moves a board needs by exactly one.
bool FollowPath(int from, int to) {
  HintState& h = hintState;
  int step = h.pathStep;
  if (step < h.pathLength && h.path[step] == to) {
    h.pathStep = step + 1;
    RaiseLeast(step + 1, h.least[step] - 1);
    return true;
  }
  if (step > h.pathFirst && GapBefore(step - 1) == to) {
    // Back to the board before the last step, whose count is still known.
    h.pathStep = step - 1;
    RaiseLeast(step - 1, h.least[step] - 1);
    return true;
  }
  // Off the path: the slide back, then the path. Whether something shorter exists is the
  // worker's one bounded pass.
  if (step == 0) {
    if (h.pathLength >= kMaxSolutionMoves) return false;
    std::memmove(h.path + 1, h.path, static_cast<std::size_t>(h.pathLength));
    std::memmove(h.least + 1, h.least, static_cast<std::size_t>(h.pathLength) + 1);
    h.pathLength += 1;
    step = 1;
  }
  h.pathStep = step - 1;
  h.path[step - 1] = static_cast<std::uint8_t>(from);
  h.least[step - 1] = static_cast<std::int8_t>(h.least[step] == 0 ? 1 : h.least[step] - 1);
  h.pathFirst = step - 1;
  h.firstGap = to;
  return true;
}

// The par's board is solved to the end even when the player has moved on; any other stale
// board is dropped.
bool Stale() {
  return worker.requestSerial != hintState.boardSerial &&
         worker.requestSerial != hintState.parSerial;
}

void HandOver(const std::int32_t* cells, std::uint32_t serial, int longest, int least) {
  std::memcpy(worker.request, cells, sizeof worker.request);
  worker.requestSerial = serial;
  worker.longest = longest;
  worker.least = least;
  worker.answerTaken = false;
  worker.stop.store(false);
  if (serial == hintState.parSerial) hintState.parAsked = 1;
  if (worker.thread == nullptr) {
    Solve();
    TakeAnswer();
    return;
  }
  worker.busy.store(1, std::memory_order_release);
  plat::SetEvent(worker.wake);
}

// False while the worker still owns the answer; takes in an answer not yet taken.
bool WorkerIdle() {
  if (worker.busy.load(std::memory_order_acquire) != 0) {
    if (Stale()) worker.stop.store(true);
    return false;
  }
  if (!worker.answerTaken && worker.requestSerial != 0) TakeAnswer();
  return true;
}

}  // namespace

void StartHints() {
  const char* problem = ReadTables();
  if (problem != nullptr) {
    Report(problem);
    return;
  }
  hintState.tablesReady = 1;
  worker.wake = plat::CreateEventA(nullptr, plat::FALSE, plat::FALSE, nullptr);
  if (worker.wake != nullptr) {
    worker.thread = plat::CreateThread(nullptr, 0, RunWorker, nullptr, 0, nullptr);
  }
  // The loop's frames come first; on a single core the worker has what they leave. A system
  // that refuses leaves it at the loop's priority, slower frames but the same answers.
  if (worker.thread != nullptr)
    plat::SetThreadPriority(worker.thread, plat::THREAD_PRIORITY_LOWEST);
}

void StopHints() {
  if (worker.thread == nullptr) return;
  worker.stop.store(true);
  worker.quit.store(true);
  plat::SetEvent(worker.wake);
  plat::WaitForSingleObject(worker.thread, 1000);
}

void HintNewGame() {
  hintState.boardSerial += 1;
  hintState.parSerial = hintState.boardSerial;
  hintState.parAsked = 0;
  std::memcpy(hintState.shuffled, board.cells, sizeof hintState.shuffled);
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (board.cells[cell] == kGapTile) hintState.gapCell = cell;
  }
  hintState.wanted = 0;
  hintState.markFrames = 0;
  PollHints();
}

void HintAfterSlide(CellPosition gap) {
  const int from = hintState.gapCell;
  const int to = gap.row * kBoardSide + gap.col;
  const bool held = PathHeld();
  hintState.boardSerial += 1;
  hintState.gapCell = to;
  hintState.markFrames = 0;
  if (held && FollowPath(from, to)) hintState.pathSerial = hintState.boardSerial;
}

void AskForHint() {
  if (!hintState.tablesReady) return;
  if (PathKnown()) {
    ShowHint();
  } else {
    hintState.wanted = 1;
  }
}

void PollHints() {
  if (hintState.markFrames > 0) hintState.markFrames -= 1;
  if (!hintState.tablesReady || !WorkerIdle()) return;
  if (worker.thread != nullptr && !hintState.parAsked) {
    HandOver(hintState.shuffled, hintState.parSerial, kMaxSolutionMoves, 0);
    return;
  }
  if (PathKnown() || IsSolved() || worker.requestSerial == hintState.boardSerial) return;
  // Without a worker the loop solves only what is needed now: the hint asked for.
  if (worker.thread == nullptr && !hintState.wanted) return;
  if (PathHeld()) {
    // Only a way at least two moves shorter than the held path can beat it.
    const int left = hintState.pathLength - hintState.pathStep;
    HandOver(board.cells, hintState.boardSerial, left - 2, hintState.least[hintState.pathStep]);
  } else {
    HandOver(board.cells, hintState.boardSerial, kMaxSolutionMoves, 0);
  }
}

void PollPar() {
  if (!hintState.tablesReady || gameState.par != 0 || !WorkerIdle()) return;
  if (!hintState.parAsked) HandOver(hintState.shuffled, hintState.parSerial, kMaxSolutionMoves, 0);
}
