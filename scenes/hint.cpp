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
  Solution answer;
  bool solved;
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

void Solve() { worker.solved = SolveOptimal(worker.request, &worker.answer, &worker.stop); }

plat::DWORD RunWorker(void*) {
  while (!worker.quit.load()) {
    plat::WaitForSingleObject(worker.wake, plat::INFINITE);
    if (worker.busy.load(std::memory_order_acquire) == 0) continue;
    Solve();
    worker.busy.store(0, std::memory_order_release);
  }
  return 0;
}

bool PathKnown() { return hintState.pathSerial == hintState.boardSerial; }

void ShowHint() {
  hintState.wanted = 0;
  if (hintState.pathStep >= hintState.pathLength) return;
  const int cell = hintState.path[hintState.pathStep];
  hintState.markCell = {cell % kBoardSide, cell / kBoardSide};
  hintState.markFrames = kHintMarkFrames;
  MoveCursorTo(hintState.markCell);
  gameState.hintUsed = 1;
}

void TakeAnswer() {
  worker.answerTaken = true;
  if (!worker.solved) return;
  if (worker.requestSerial == hintState.parSerial) gameState.par = worker.answer.length;
  if (worker.requestSerial != hintState.boardSerial) return;
  hintState.pathSerial = hintState.boardSerial;
  hintState.pathLength = worker.answer.length;
  hintState.pathStep = 0;
  std::memcpy(hintState.path, worker.answer.gapPath, sizeof hintState.path);
  if (hintState.wanted) ShowHint();
}

// The par's board is solved to the end even when the player has moved on; any other stale
// board is dropped.
bool Stale() {
  return worker.requestSerial != hintState.boardSerial &&
         worker.requestSerial != hintState.parSerial;
}

void HandOver(const std::int32_t* cells, std::uint32_t serial) {
  std::memcpy(worker.request, cells, sizeof worker.request);
  worker.requestSerial = serial;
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
  hintState.wanted = 0;
  hintState.markFrames = 0;
  PollHints();
}

void HintAfterSlide(CellPosition gap) {
  const bool along = PathKnown() && hintState.pathStep < hintState.pathLength &&
                     hintState.path[hintState.pathStep] == gap.row * kBoardSide + gap.col;
  hintState.boardSerial += 1;
  hintState.markFrames = 0;
  if (!along) return;
  // The rest of the path still solves the board optimally.
  hintState.pathStep += 1;
  hintState.pathSerial = hintState.boardSerial;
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
    HandOver(hintState.shuffled, hintState.parSerial);
    return;
  }
  if (PathKnown() || IsSolved() || worker.requestSerial == hintState.boardSerial) return;
  // Without a worker the loop solves only what is needed now: the hint asked for.
  if (worker.thread == nullptr && !hintState.wanted) return;
  HandOver(board.cells, hintState.boardSerial);
}

void PollPar() {
  if (!hintState.tablesReady || gameState.par != 0 || !WorkerIdle()) return;
  if (!hintState.parAsked) HandOver(hintState.shuffled, hintState.parSerial);
}
