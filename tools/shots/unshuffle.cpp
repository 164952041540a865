// kobanza-unshuffle SEED title|play|clear SHOT: prints a replay script that starts the game
// with the clock at SEED and takes a shot of the title, of a game nearly solved, or of the
// clear screen. The game seeds the C library's rand() with that clock and shuffles; running
// the game's own shuffle on the same seed here tells which moves undo the walk.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/shuffle.h"

namespace {

constexpr const char* kArrow[4] = {"up", "down", "left", "right"};  // by Direction
constexpr int kMovesLeftInPlayShot = 9;

// The gap's walk with every immediate step back cancelled: the same board in fewer moves.
std::vector<int> ShuffleWalk(unsigned seed) {
  std::srand(seed);
  ResetBoard();
  std::uint8_t directions[kShuffleMoves];
  ShuffleBoard(&directions);
  std::vector<int> walk;
  for (const std::uint8_t dir : directions) {
    if (!walk.empty() && walk.back() == kOpposite[dir]) {
      walk.pop_back();
    } else {
      walk.push_back(dir);
    }
  }
  return walk;
}

struct Script {
  long frames = 0;
  void Run(int n) {
    std::printf("frames %d\n", n);
    frames += n;
  }
  void Press(const char* key) {
    std::printf("down %s\n", key);
    Run(1);
    std::printf("up %s\n", key);
    Run(1);
  }
  // Lands the next drawn frame at the given phase of the 40-frame blink cycle.
  void RunToPhase(int phase) {
    int now = static_cast<int>(frames % 40);
    Run((phase - now + 40) % 40 + 40);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kobanza-unshuffle SEED title|play|clear SHOT\n");
    return 2;
  }
  errno = 0;
  char* end = nullptr;
  unsigned long seed = std::strtoul(argv[1], &end, 10);
  std::string mode = argv[2];
  if (errno != 0 || end == argv[1] || *end != '\0' || seed > 0xFFFFFFFFul ||
      (mode != "title" && mode != "play" && mode != "clear") || std::strchr(argv[3], '\n')) {
    std::fprintf(stderr, "kobanza-unshuffle: bad arguments\n");
    return 2;
  }
  Script script;
  std::printf("start %lu\n", seed);
  script.RunToPhase(10);
  if (mode != "title") {
    std::vector<int> walk = ShuffleWalk(static_cast<unsigned>(seed));
    script.Press("a");
    size_t undo = walk.size();
    if (mode == "play")
      undo = walk.size() > kMovesLeftInPlayShot ? walk.size() - kMovesLeftInPlayShot : 0;
    for (size_t i = 0; i < undo; ++i) {
      int gapStep = walk[walk.size() - 1 - i];
      // The tile that the gap passed last lies opposite its step; select it and slide it back.
      script.Press(kArrow[kOpposite[gapStep]]);
      script.Press("a");
    }
    script.RunToPhase(mode == "play" ? 12 : 10);
  }
  std::printf("shot %s\n", argv[3]);
  return 0;
}
