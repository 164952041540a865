// Whole-game script pieces.
#include "tests/replay/game_script.h"

#include <cstdlib>

namespace replay_test {
namespace {

constexpr int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
// The arrow that moves the cursor from the gap back to where it came from.
const char* const kUndoArrow[4] = {"down", "up", "right", "left"};

// One shuffle's draws, from the generator's current state.
ShuffleWalk NextWalk() {
  ShuffleWalk walk{};
  for (int i = 0; i < 16; ++i) walk.board[i] = i;
  walk.gapCol = 3;
  walk.gapRow = 3;
  while (walk.moves.size() < 500) {
    int direction = std::rand() % 4;
    int col = walk.gapCol + kSteps[direction][0];
    int row = walk.gapRow + kSteps[direction][1];
    if (col < 0 || col > 3 || row < 0 || row > 3) continue;
    std::swap(walk.board[row * 4 + col], walk.board[walk.gapRow * 4 + walk.gapCol]);
    walk.gapCol = col;
    walk.gapRow = row;
    walk.moves.push_back(direction);
  }
  return walk;
}

}  // namespace

ShuffleWalk RecomputeShuffle(unsigned seed) { return RecomputeShuffles(seed, 1)[0]; }

std::vector<ShuffleWalk> RecomputeShuffles(unsigned seed, int games) {
  std::srand(seed);
  std::vector<ShuffleWalk> walks;
  for (int game = 0; game < games; ++game) walks.push_back(NextWalk());
  return walks;
}

void AppendStartGame(Script& script) {
  script.Add("down a");
  script.Add("frames 1");
  script.Add("up a");
}

// The number of leading moves after which the walk stood on the solved board for the last
// time: undoing beyond that point would solve the board early and end the game there.
std::size_t LastSolvedMove(const ShuffleWalk& walk) {
  std::array<int, 16> board;
  for (int i = 0; i < 16; ++i) board[i] = i;
  int col = 3;
  int row = 3;
  std::size_t last = 0;
  for (std::size_t m = 0; m < walk.moves.size(); ++m) {
    int nextCol = col + kSteps[walk.moves[m]][0];
    int nextRow = row + kSteps[walk.moves[m]][1];
    std::swap(board[nextRow * 4 + nextCol], board[row * 4 + col]);
    col = nextCol;
    row = nextRow;
    bool solved = true;
    for (int i = 0; i < 16; ++i) solved = solved && board[i] == i;
    if (solved) last = m + 1;
  }
  return last;
}

int AppendUndoWalk(Script& script, const ShuffleWalk& walk) {
  int frames = 0;
  const std::size_t keep = LastSolvedMove(walk);
  for (std::size_t m = walk.moves.size(); m > keep; --m) {
    const std::string arrow = kUndoArrow[walk.moves[m - 1]];
    script.Add("down " + arrow);
    script.Add("frames 1");
    script.Add("up " + arrow);
    script.Add("down a");
    script.Add("frames 1");
    script.Add("up a");
    frames += 2;
  }
  return frames;
}

int SecondsAfterFrames(int frames) {
  int seconds = 0;
  int mark = 0;
  for (int k = 1; k <= frames; ++k) {
    if (16 * k - mark >= 1000) {
      ++seconds;
      mark = 16 * k;
    }
  }
  return seconds;
}

void AppendPauseAnswer(Script& script, const std::string& answer) {
  script.Add("answer " + answer);
  script.Add("down s");
  script.Add("frames 1");
  script.Add("up s");
}

}  // namespace replay_test
