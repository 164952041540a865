// The hint's service: which board goes to the worker when, and what its answers show. A par
// request is solved to the end even when the player has moved on; any other stale one is
// dropped.
#include "hint/hint.h"

#include <cstring>

#include "hint/hint_budget.h"
#include "hint/hint_path.h"
#include "hint/hint_tables.h"
#include "hint/hint_worker.h"
#include "solver/pattern_tables.h"

HintShown hintShown = {};

namespace {

struct HintService {
  bool tablesReady;
  bool tablesFailed;
  bool failureTold;
  std::uint32_t tablesError;
  std::uint32_t parSerial;  // the shuffled board, whose length is the par
  std::int32_t shuffled[kCellCount];
  bool parAsked;
  // A hint searched ahead (none asked for yet), and since when; and the board whose search
  // ahead ran out of credit, which is searched again only once H asks for it.
  bool ahead;
  plat::DWORD aheadStart;
  std::uint32_t heldBack;
};

HintService service = {};

// The hint and the par come on once the worker has read the tables.
bool TablesReady() {
  if (service.tablesReady || service.tablesFailed) return service.tablesReady;
  const int tables = WorkerTables();
  service.tablesReady = tables == 1;
  if (tables == -1) {
    service.tablesFailed = true;
    service.tablesError = WorkerTablesError();
  }
  return service.tablesReady;
}

// While the player waits, the worker runs at the game's own priority.
void Wait(bool waiting) {
  hintShown.waiting = waiting ? 1 : 0;
  WorkerUrgent(waiting);
}

bool ShowHint() {
  Wait(false);
  if (PathMovesLeft() <= 0) return false;
  const int cell = PathNextCell();
  hintShown.markCell = {cell % kBoardSide, cell / kBoardSide};
  hintShown.markFrames = kHintMarkFrames;
  return true;
}

bool TakeAnswer(const HintAnswer& answer) {
  // The par is wanted whatever the player does, so only the hints' searches pay.
  if (service.ahead && answer.serial != service.parSerial) ChargeAhead(answer.spentMs);
  service.ahead = false;
  const bool full = answer.longest >= solver::kMaxSolutionMoves;
  if (answer.outcome == solver::SolveFound && full && answer.serial == service.parSerial) {
    hintShown.par = answer.solution.length;
  }
  if (answer.serial != hintPath.boardSerial) return false;
  if (answer.outcome == solver::SolveFound) {
    KeepPath(answer.solution);
  } else if (answer.outcome == solver::SolveNoneWithin) {
    TrustPath();
  } else {
    return false;
  }
  return hintShown.waiting && ShowHint();
}

bool Stale() {
  return RequestedSerial() != hintPath.boardSerial && RequestedSerial() != service.parSerial;
}

// Hands a board over; true when an answer solved here shows a hint.
bool Ask(const std::int32_t (&cells)[kCellCount], std::uint32_t serial, int longest, int least) {
  HintRequest request;
  std::memcpy(request.cells, cells, sizeof request.cells);
  request.serial = serial;
  request.longest = longest;
  request.least = least;
  if (serial == service.parSerial) service.parAsked = true;
  if (WorkerThreaded()) {
    service.ahead = !hintShown.waiting;
    service.aheadStart = plat::timeGetTime();
  }
  HandOver(request);
  const HintAnswer* answer = WorkerThreaded() ? nullptr : TakeNewAnswer();
  return answer != nullptr && TakeAnswer(*answer);
}

// False while the worker still owns the answer; takes in an answer not yet taken, and sets
// *shown when it shows a hint.
bool WorkerIdle(bool* shown) {
  if (WorkerBusy()) {
    if (Stale()) {
      StopSearch();
    } else if (service.ahead && !hintShown.waiting && RequestedSerial() != service.parSerial &&
               AheadSpent(service.aheadStart, plat::timeGetTime())) {
      StopSearch();
      service.heldBack = RequestedSerial();
    }
    return false;
  }
  const HintAnswer* answer = TakeNewAnswer();
  if (answer != nullptr && TakeAnswer(*answer)) *shown = true;
  return true;
}

}  // namespace

void StartHints(plat::HWND window) {
  if (StartWorker(window, true)) return;
  std::uint32_t error = 0;
  service.tablesReady = LoadHintTables(&error) == nullptr;
  service.tablesFailed = !service.tablesReady;
  service.tablesError = error;
}

bool TakeHintTablesFailure(const char** file, std::uint32_t* error) {
  TablesReady();
  if (!service.tablesFailed || service.failureTold) return false;
  service.failureTold = true;
  *file = solver::kPatternFileName;
  *error = service.tablesError;
  return true;
}

bool HintsAvailable() {
  TablesReady();
  return !service.tablesFailed;
}

void BeginHints() {
  service.tablesReady = true;
  StartWorker(nullptr, false);
}

void StopHints() { StopWorker(); }

void HintNewGame() {
  NewHintBoard(board.cells);
  service.parSerial = hintPath.boardSerial;
  service.parAsked = false;
  std::memcpy(service.shuffled, board.cells, sizeof service.shuffled);
  hintShown.par = 0;
  hintShown.markFrames = 0;
  Wait(false);
  PollHints();
}

void HintAfterSlide(CellPosition gap) {
  SlideHintBoard(gap.row * kBoardSide + gap.col);
  hintShown.markFrames = 0;
}

bool AskForHint() {
  if (!TablesReady()) return false;
  if (PathKnown()) return ShowHint();
  Wait(true);
  return false;
}

bool PollHints() {
  if (hintShown.markFrames > 0) hintShown.markFrames -= 1;
  bool shown = false;
  if (WorkerThreaded()) FillAheadCredit(plat::timeGetTime());
  if (!TablesReady() || !WorkerIdle(&shown)) return shown;
  if (WorkerThreaded() && !service.parAsked) {
    Ask(service.shuffled, service.parSerial, solver::kMaxSolutionMoves, 0);
    return shown;
  }
  if (PathKnown() || IsSolved()) return shown;
  // A board asked for already is asked again only when its search ahead was held back by the
  // budget and H now asks for it.
  if (RequestedSerial() == hintPath.boardSerial) {
    if (!hintShown.waiting || service.heldBack != hintPath.boardSerial) return shown;
    service.heldBack = 0;
  }
  // Without a worker the loop solves only what is needed now: the hint asked for. With one, a
  // hint not asked for is searched only while the budget has credit.
  if (!hintShown.waiting && (!WorkerThreaded() || !AheadAllowed())) return shown;
  if (PathHeld()) {
    // Only a way at least two moves shorter than the held path can beat it.
    return Ask(board.cells, hintPath.boardSerial, PathMovesLeft() - 2, PathLeastLeft()) || shown;
  }
  return Ask(board.cells, hintPath.boardSerial, solver::kMaxSolutionMoves, 0) || shown;
}

void PollPar() {
  bool shown = false;
  if (!TablesReady() || hintShown.par != 0) return;
  // The clear screen waits for the par.
  WorkerUrgent(true);
  if (!WorkerIdle(&shown)) return;
  if (!service.parAsked) Ask(service.shuffled, service.parSerial, solver::kMaxSolutionMoves, 0);
}
