// solve_board BOARD.rgb FACES.rgb: reads the board off a screenshot and prints the keys that
// solve it, one xdotool key name a line, for a cursor that starts on the top-left cell.
// BOARD.rgb is the 320x320 board area of the window, FACES.rgb the 1280x80 tile sheet, both raw
// 8-bit RGB. Each cell is matched against the sixteen faces away from its edges, where the
// cursor draws; a cell like none of them is the gap. Exits 3 when the board cannot be read.
// solve_board BOARD.rgb FACES.rgb board: prints the board as read instead, sixteen tile numbers
// in cell order on one line, 15 for the gap.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <queue>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kCell = 80;
constexpr int kMargin = 14;     // the cursor's ring stays within this of a cell's edge
constexpr double kMatch = 6.0;  // mean difference per channel still taken for the same face
constexpr int kGap = 15;
using Board = std::uint64_t;  // 4 bits a cell, cell 0 lowest

std::vector<std::uint8_t> ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

double CellDifference(const std::vector<std::uint8_t>& board, int cell,
                      const std::vector<std::uint8_t>& faces, int face) {
  const int bx = cell % 4 * kCell, by = cell / 4 * kCell, fx = face * kCell;
  long total = 0, count = 0;
  for (int y = kMargin; y < kCell - kMargin; ++y) {
    for (int x = kMargin; x < kCell - kMargin; ++x) {
      for (int c = 0; c < 3; ++c) {
        int a = board[((by + y) * 320 + bx + x) * 3 + c];
        int b = faces[(y * 1280 + fx + x) * 3 + c];
        total += std::abs(a - b);
        ++count;
      }
    }
  }
  return static_cast<double>(total) / count;
}

int Tile(Board b, int cell) { return static_cast<int>((b >> (4 * cell)) & 15); }

Board WithTile(Board b, int cell, int tile) {
  return (b & ~(Board{15} << (4 * cell))) | (Board{static_cast<unsigned>(tile)} << (4 * cell));
}

int GapOf(Board b) {
  for (int cell = 0; cell < 16; ++cell) {
    if (Tile(b, cell) == kGap) return cell;
  }
  return -1;
}

// Manhattan distance plus two moves for each pair of tiles in their own row or column but in
// the wrong order.
int Estimate(Board b) {
  int h = 0;
  for (int cell = 0; cell < 16; ++cell) {
    int t = Tile(b, cell);
    if (t == kGap) continue;
    h += std::abs(t % 4 - cell % 4) + std::abs(t / 4 - cell / 4);
    for (int other = cell + 1; other < 16; ++other) {
      int u = Tile(b, other);
      if (u == kGap) continue;
      bool row = cell / 4 == other / 4 && t / 4 == cell / 4 && u / 4 == cell / 4 && u < t;
      bool col = cell % 4 == other % 4 && t % 4 == cell % 4 && u % 4 == cell % 4 && u < t;
      if (row || col) h += 2;
    }
  }
  return h;
}

// Weighted A*: not the shortest solution, but a short one found at once.
std::vector<int> Solve(Board start, Board goal) {
  struct Node {
    int f;
    int g;
    Board board;
    bool operator<(const Node& o) const { return f > o.f; }
  };
  std::unordered_map<Board, Board> cameFrom{{start, start}};
  std::unordered_map<Board, int> cost{{start, 0}};
  std::priority_queue<Node> open;
  open.push({2 * Estimate(start), 0, start});
  while (!open.empty()) {
    Node n = open.top();
    open.pop();
    if (n.board == goal) break;
    if (n.g > cost[n.board]) continue;
    int gap = GapOf(n.board);
    const int steps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (const auto& s : steps) {
      int col = gap % 4 + s[0], row = gap / 4 + s[1];
      if (col < 0 || col > 3 || row < 0 || row > 3) continue;
      int cell = row * 4 + col;
      Board next = WithTile(WithTile(n.board, gap, Tile(n.board, cell)), cell, kGap);
      auto known = cost.find(next);
      if (known != cost.end() && known->second <= n.g + 1) continue;
      cost[next] = n.g + 1;
      cameFrom[next] = n.board;
      open.push({n.g + 1 + 2 * Estimate(next), n.g + 1, next});
    }
  }
  // The cells whose tile slides, in order: each is where the gap goes next.
  std::vector<int> order;
  for (Board b = goal; b != start;) {
    Board previous = cameFrom.at(b);
    order.insert(order.begin(), GapOf(b));
    b = previous;
  }
  return order;
}

}  // namespace

int main(int argc, char** argv) {
  const bool printBoard = argc == 4 && std::string_view(argv[3]) == "board";
  if (argc != 3 && !printBoard) {
    std::fprintf(stderr, "usage: solve_board BOARD.rgb FACES.rgb [board]\n");
    return 2;
  }
  const auto board = ReadAll(argv[1]), faces = ReadAll(argv[2]);
  if (board.size() != 320u * 320 * 3 || faces.size() != 1280u * 80 * 3) {
    std::fprintf(stderr, "solve_board: the images are not 320x320 and 1280x80 RGB\n");
    return 2;
  }
  Board start = 0;
  std::vector<int> seen(16, 0);
  for (int cell = 0; cell < 16; ++cell) {
    int best = kGap;
    double bestDifference = kMatch;
    for (int face = 0; face < 15; ++face) {
      double d = CellDifference(board, cell, faces, face);
      if (d < bestDifference) bestDifference = d, best = face;
    }
    start = WithTile(start, cell, best);
    ++seen[best];
  }
  for (int t = 0; t < 16; ++t) {
    if (seen[t] != 1) {
      std::fprintf(stderr, "solve_board: the board does not read as fifteen tiles and a gap\n");
      return 3;
    }
  }
  if (printBoard) {
    for (int cell = 0; cell < 16; ++cell)
      std::printf(cell < 15 ? "%d " : "%d\n", Tile(start, cell));
    return 0;
  }
  Board goal = 0;
  for (int cell = 0; cell < 16; ++cell) goal = WithTile(goal, cell, cell);
  // Each slide: the cursor walks to the tile beside the gap, then A; it stays on that cell,
  // which is the gap afterwards.
  int cursor = 0;
  for (int cell : Solve(start, goal)) {
    for (; cursor % 4 < cell % 4; ++cursor) std::puts("Right");
    for (; cursor % 4 > cell % 4; --cursor) std::puts("Left");
    for (; cursor / 4 < cell / 4; cursor += 4) std::puts("Down");
    for (; cursor / 4 > cell / 4; cursor -= 4) std::puts("Up");
    std::puts("a");
  }
  return 0;
}
