// The hint's worker thread and its handover. The worker and the loop share one request and one
// answer, and an atomic flag says whose they are, so neither waits for the other: the loop hands
// a board over only while the worker is idle and reads the answer only then.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "puzzle/board.h"
#include "solver/solver.h"

struct HintRequest {
  std::int32_t cells[kCellCount];
  std::uint32_t serial;  // the board's serial, which the answer carries back
  std::int32_t longest;  // the bounds on the solution's length
  std::int32_t least;
};

struct HintAnswer {
  std::uint32_t serial;
  std::int32_t longest;
  solver::SolveOutcome outcome;
  solver::Solution solution;
  plat::DWORD spentMs;  // the search's time on the worker
};

// Posted to the game's window when the worker has read the tables or has an answer, so a loop
// that waits for messages wakes to show it.
inline constexpr plat::UINT kHintMessage = plat::WM_APP;

// Starts the thread at a low priority; false where the backend has none (replays). With
// readTables the worker first reads the tables file, off the loop's thread.
bool StartWorker(plat::HWND window, bool readTables);
// 1 once the worker read good tables, -1 when they were refused, 0 before.
int WorkerTables();
// Once WorkerTables is -1: the system's code for why (LoadHintTables).
std::uint32_t WorkerTablesError();
void StopWorker();
// While the player waits for a hint (or the clear screen for the par) the worker runs at the
// game's own priority, else at the lowest, where the system lets it back up.
void WorkerUrgent(bool urgent);
bool WorkerThreaded();
// Hands a request over while the worker is idle. Without a thread it is solved here, and its
// answer is waiting on return.
void HandOver(const HintRequest& request);
// True while the worker owns the request and the answer.
bool WorkerBusy();
// The serial of the last request handed over; 0 before the first.
std::uint32_t RequestedSerial();
// Asks a search under way to give up: its board is gone.
void StopSearch();
// The answer not yet taken, once, while the worker is idle; nullptr otherwise.
const HintAnswer* TakeNewAnswer();
