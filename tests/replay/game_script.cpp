// Whole-game script pieces.
#include "tests/replay/game_script.h"

#include <cstdlib>
#include <string>

#include "platform/posix/posix.h"
#include "puzzle/board.h"
#include "puzzle/shuffle.h"

namespace replay_test {
namespace {

// The arrow that moves the cursor from the gap back to where it came from, by the gap's step.
const char* const kUndoArrow[4] = {"down", "up", "right", "left"};

// One shuffle, by the game's own code, from the generator's current state.
ShuffleWalk NextWalk() {
  ResetBoard();
  std::uint8_t directions[kShuffleMoves];
  const CellPosition gap = ShuffleBoard(&directions);
  ShuffleWalk walk{};
  walk.moves.assign(directions, directions + kShuffleMoves);
  for (int i = 0; i < kCellCount; ++i) walk.board[i] = board.cells[i];
  walk.gapCol = gap.col;
  walk.gapRow = gap.row;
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
  ResetBoard();
  CellPosition gap = {kBoardSide - 1, kBoardSide - 1};
  std::size_t last = 0;
  for (std::size_t m = 0; m < walk.moves.size(); ++m) {
    const CellPosition step = kDirections[walk.moves[m]];
    gap = {gap.col + step.col, gap.row + step.row};
    SlideTile(gap.col, gap.row);
    if (IsSolved()) last = m + 1;
  }
  return last;
}

int AppendUndoWalk(Script& script, const ShuffleWalk& walk, bool lastByClick) {
  int frames = 0;
  const std::size_t keep = LastSolvedMove(walk);
  for (std::size_t m = walk.moves.size(); m > keep; --m) {
    if (lastByClick && m == keep + 1) {
      // The solving tile goes into the gap's home, the last cell, and leaves the gap there.
      const int last = 48 + 80 * (kBoardSide - 1) + 40;
      script.Add("click " + std::to_string(last) + " " + std::to_string(last));
      script.Add("frames 1");
      return frames + 1;
    }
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

void AppendReset(Script& script) {
  script.Add("answer yes");
  script.Add("answer ok");
  script.Add("down d");
  script.Add("frames 1");
  script.Add("up d");
}

void AppendPlaythrough(Script& script, unsigned seed) {
  script.Add("frames 1");
  script.DrawLog("title");
  AppendReset(script);
  AppendStartGame(script);
  script.Add("frames 2");
  script.DrawLog("play");
  AppendPauseAnswer(script, "no");
  AppendUndoWalk(script, RecomputeShuffle(seed));
  script.Add("frames 1");
  script.DrawLog("clear");
}

std::string GameFaceFile() {
  // The face name as the game passes it: Shift-JIS bytes.
  return posix::ResolveFontFile("MS P\x83\x53\x83\x56\x83\x62\x83\x4E");
}

std::string GameFaceFile(Language language) {
  return posix::ResolveFontFile(GameTextIn(language, TextFontFace), language == LanguageJa);
}

void AppendPauseAnswer(Script& script, const std::string& answer) {
  script.Add("answer " + answer);
  script.Add("down s");
  script.Add("frames 1");
  script.Add("up s");
}

}  // namespace replay_test
