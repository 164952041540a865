// Script pieces for whole games: the shuffle recomputed from the seed, and the moves that
// undo it, pressed as a player would.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tests/replay/harness.h"
#include "texts/texts.h"

namespace replay_test {

// The gap's walk: directions 0 up, 1 down, 2 left, 3 right, as the game draws them.
struct ShuffleWalk {
  std::vector<int> moves;     // the 500 accepted directions, in order
  std::array<int, 16> board;  // the board after the walk
  int gapCol;
  int gapRow;
};
// The glibc srand/rand sequence the game uses, seeded with the clock at window creation.
ShuffleWalk RecomputeShuffle(unsigned seed);
// The walks of successive games: the generator is seeded once and runs on between games.
std::vector<ShuffleWalk> RecomputeShuffles(unsigned seed, int games);

// Presses A on the title (one frame), then releases it; the game is then in its first
// play frame's state.
void AppendStartGame(Script& script);
// Slides the tiles back along the walk, two frames a move, from its end to the last point at
// which it stood solved; the last frame solves the board. Returns the frames appended. With
// lastByClick the solving move is a click on its tile, one frame.
int AppendUndoWalk(Script& script, const ShuffleWalk& walk, bool lastByClick = false);

// The seconds the play timer has counted after the given number of frames following the
// first play frame, with frames every 16 ms.
int SecondsAfterFrames(int frames);

// Presses S for one frame with the given answer queued for the pause box, then releases S.
void AppendPauseAnswer(Script& script, const std::string& answer);

// On the title: D for one frame, the reset question answered yes and its notice OK; the
// ranking is then the template's.
void AppendReset(Script& script);

// After the script's first lines: the title (draw log "title"), the ranking reset and its
// notice, a game from the shuffle of seed (its first frames, "play"), its pause question
// answered no, and the board solved (the clear screen, "clear").
void AppendPlaythrough(Script& script, unsigned seed);

// The face file the game's font ("MS Pゴシック") resolves to here, empty when none does; and
// the one it resolves to in language, as the game names and asks for it.
std::string GameFaceFile();
std::string GameFaceFile(Language language);

}  // namespace replay_test
