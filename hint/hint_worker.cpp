// The worker thread and the atomic handover between it and the loop.
#include "hint/hint_worker.h"

#include <atomic>
#include <cstring>

#include "hint/hint_tables.h"
#include "platform/platform.h"

namespace {

// While busy is 1 the worker thread alone touches request and answer; at 0 they are the loop's.
// The loop alone uses answerTaken and urgent, so these need no atomics.
struct Worker {
  plat::HANDLE thread;
  plat::HWND window;  // where answers are posted
  bool readTables;
  std::atomic<int> tables;
  std::uint32_t tablesError;  // written before tables, read once it is -1
  plat::HANDLE wake;
  std::atomic<int> busy;  // 1 while the worker owns the request and the answer
  std::atomic<bool> stop;
  std::atomic<bool> quit;
  HintRequest request;
  HintAnswer answer;
  bool answerTaken;
  bool urgent;
};

Worker worker = {};

// Runs on the worker, or inside HandOver when there is no thread; spentMs then stays 0, since only
// RunWorker measures the time.
void Solve() {
  const HintRequest& r = worker.request;
  worker.answer.spentMs = 0;
  worker.answer.serial = r.serial;
  worker.answer.longest = r.longest;
  worker.answer.outcome =
      solver::SolveWithin(r.cells, r.longest, &worker.answer.solution, &worker.stop, r.least);
}

void Tell() { plat::PostMessageA(worker.window, kHintMessage, 0, 0); }

plat::DWORD RunWorker(void*) {
  if (worker.readTables) {
    const bool good = LoadHintTables(&worker.tablesError) == nullptr;
    // The release pairs with the acquire in WorkerTables: a loop that sees 1 or -1 also sees the
    // loaded tables and tablesError.
    worker.tables.store(good ? 1 : -1, std::memory_order_release);
    Tell();
    if (!good) return 0;
  }
  while (!worker.quit.load()) {
    plat::WaitForSingleObject(worker.wake, plat::INFINITE);
    // StopWorker also sets the event, with no request behind it; going round again reaches the
    // quit test.
    if (worker.busy.load(std::memory_order_acquire) == 0) continue;
    const plat::DWORD start = plat::timeGetTime();
    Solve();
    worker.answer.spentMs = plat::timeGetTime() - start;
    // Last write of the round, because the loop may read the answer or hand over a new request
    // from here on. Tell comes after it, so the woken loop finds the worker idle.
    worker.busy.store(0, std::memory_order_release);
    Tell();
  }
  return 0;
}

}  // namespace

bool StartWorker(plat::HWND window, bool readTables) {
  if (worker.thread != nullptr) return true;
  worker.window = window;
  worker.readTables = readTables;
  if (worker.wake == nullptr) {
    // Auto-reset: a request handed over while the tables are still being read leaves the event
    // set, and the first wait returns at once.
    worker.wake = plat::CreateEventA(nullptr, plat::FALSE, plat::FALSE, nullptr);
  }
  if (worker.wake == nullptr) return false;
  worker.thread = plat::CreateThread(nullptr, 0, RunWorker, nullptr, 0, nullptr);
  if (worker.thread == nullptr) return false;
  // The loop's frames come first; on a single core the worker has what they leave. A system
  // that refuses leaves it at the loop's priority, slower frames but the same answers.
  plat::SetThreadPriority(worker.thread, plat::THREAD_PRIORITY_LOWEST);
  return true;
}

void StopWorker() {
  if (worker.thread == nullptr) return;
  // Stop ends a search under way, quit ends the loop, and the event wakes a worker that is waiting
  // for work.
  worker.stop.store(true);
  worker.quit.store(true);
  plat::SetEvent(worker.wake);
  plat::WaitForSingleObject(worker.thread, 1000);
}

void WorkerUrgent(bool urgent) {
  if (worker.thread == nullptr || worker.urgent == urgent) return;
  worker.urgent = urgent;
  plat::SetThreadPriority(worker.thread,
                          urgent ? plat::THREAD_PRIORITY_NORMAL : plat::THREAD_PRIORITY_LOWEST);
}

int WorkerTables() { return worker.tables.load(std::memory_order_acquire); }

std::uint32_t WorkerTablesError() { return worker.tablesError; }

bool WorkerThreaded() { return worker.thread != nullptr; }

void HandOver(const HintRequest& request) {
  worker.request = request;
  worker.answerTaken = false;
  // Cleared before busy is set, or a StopSearch meant for the previous board would end this search
  // too.
  worker.stop.store(false);
  if (worker.thread == nullptr) {
    Solve();
    return;
  }
  // Set before the event: a worker woken first would see 0, go back to waiting and leave the
  // request unsolved.
  worker.busy.store(1, std::memory_order_release);
  plat::SetEvent(worker.wake);
}

bool WorkerBusy() { return worker.busy.load(std::memory_order_acquire) != 0; }

std::uint32_t RequestedSerial() { return worker.request.serial; }

void StopSearch() { worker.stop.store(true); }

const HintAnswer* TakeNewAnswer() {
  // Serial 0 means nothing was handed over yet, so the zeroed answer is not given out.
  if (WorkerBusy() || worker.answerTaken || worker.request.serial == 0) return nullptr;
  worker.answerTaken = true;
  return &worker.answer;
}
