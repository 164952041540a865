// The known path's bookkeeping: each slide changes the fewest moves a board needs by exactly
// one, so following, taking back and leaving the path keep what is known of each step.
#include "hint/hint_path.h"

#include <cstring>

HintPath hintPath = {};

namespace {

void RaiseLeast(int step, int moves) {
  if (moves > hintPath.least[step]) hintPath.least[step] = static_cast<std::int8_t>(moves);
}

// The gap's cell on the board before `step`, from pathFirst on.
int GapBefore(int step) {
  return step == hintPath.pathFirst ? hintPath.firstGap : hintPath.path[step - 1];
}

// Carries the held path over a slide of the gap from `from` to `to`; false when it is lost.
bool FollowPath(int from, int to) {
  HintPath& h = hintPath;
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
    if (h.pathLength >= solver::kMaxSolutionMoves) return false;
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

}  // namespace

void NewHintBoard(const std::int32_t (&cells)[kCellCount]) {
  hintPath.boardSerial += 1;
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (cells[cell] == kGapTile) hintPath.gapCell = cell;
  }
}

void SlideHintBoard(int gapTo) {
  const int from = hintPath.gapCell;
  const bool held = PathHeld();
  hintPath.boardSerial += 1;
  hintPath.gapCell = gapTo;
  if (held && FollowPath(from, gapTo)) hintPath.pathSerial = hintPath.boardSerial;
}

bool PathHeld() { return hintPath.pathSerial == hintPath.boardSerial; }

bool PathKnown() { return PathHeld() && PathLeastLeft() == PathMovesLeft(); }

int PathMovesLeft() { return hintPath.pathLength - hintPath.pathStep; }

int PathLeastLeft() { return hintPath.least[hintPath.pathStep]; }

int PathNextCell() { return hintPath.path[hintPath.pathStep]; }

void KeepPath(const solver::Solution& solution) {
  hintPath.pathSerial = hintPath.boardSerial;
  hintPath.pathLength = solution.length;
  hintPath.pathStep = 0;
  hintPath.pathFirst = 0;
  hintPath.firstGap = hintPath.gapCell;
  std::memcpy(hintPath.path, solution.gapPath, sizeof hintPath.path);
  for (int step = 0; step <= solution.length; ++step) {
    hintPath.least[step] = static_cast<std::int8_t>(solution.length - step);
  }
}

// Nothing shorter than the held path: it is optimal from here on.
void TrustPath() {
  for (int step = hintPath.pathStep; step <= hintPath.pathLength; ++step) {
    hintPath.least[step] = static_cast<std::int8_t>(hintPath.pathLength - step);
  }
}
