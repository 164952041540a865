// kobanza-moves: writes, at build time, the C++ source of the solver's move automaton: the
// gap-move strings the search never needs to try, as a table of states by moves.
//
// A string S is redundant when another string S' moves the tiles the same way on an unbounded
// board, visits only cells S visits (so it is legal wherever S is, whatever the walls), and is
// shorter, or as long and earlier in the move order. Any path holding S then rewrites to a
// strictly smaller one, (length, order), with the same end; so the smallest optimal path holds
// no redundant string, and the search, pruning only those, still finds an optimal path.
//
// The strings are enumerated by length, each in move order, extending only strings that hold
// no redundant string; the redundant ones found so are minimal, and the automaton that spots
// any of them ending a path is built over them (Aho-Corasick), then minimised.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Gap moves in the solver's order: up, down, left, right.
constexpr int kDirections = 4;
constexpr int kDx[kDirections] = {0, 0, -1, 1};
constexpr int kDy[kDirections] = {-1, 1, 0, 0};
constexpr char kLetters[kDirections + 1] = "UDLR";

// A string's cells are numbered on a square wide enough for any path from its middle.
struct Plane {
  int side;
  int Cell(int x, int y) const { return (y + side / 2) * side + x + side / 2; }
};

// What a string does: each cell it leaves changed, with the start cell of what lies there now,
// and the cells it visits, both sorted.
struct Effect {
  std::string moved;
  std::vector<int> visited;
};

Effect Apply(const Plane& plane, const std::vector<int>& moves) {
  std::unordered_map<int, int> from;  // cell -> the start cell of its content
  auto at = [&](int cell) {
    const auto found = from.find(cell);
    return found == from.end() ? cell : found->second;
  };
  int x = 0;
  int y = 0;
  Effect effect;
  effect.visited.push_back(plane.Cell(0, 0));
  for (const int d : moves) {
    const int gap = plane.Cell(x, y);
    x += kDx[d];
    y += kDy[d];
    const int tile = plane.Cell(x, y);
    const int held = at(tile);
    from[tile] = at(gap);
    from[gap] = held;
    effect.visited.push_back(tile);
  }
  std::vector<std::pair<int, int>> changed;
  for (const auto& [cell, start] : from) {
    if (cell != start) changed.emplace_back(cell, start);
  }
  std::sort(changed.begin(), changed.end());
  for (const auto& [cell, start] : changed) {
    effect.moved += std::to_string(cell) + ':' + std::to_string(start) + ' ';
  }
  std::sort(effect.visited.begin(), effect.visited.end());
  effect.visited.erase(std::unique(effect.visited.begin(), effect.visited.end()),
                       effect.visited.end());
  return effect;
}

using Strings = std::vector<std::vector<int>>;

// The minimal redundant strings up to `longest` moves.
Strings FindRedundant(int longest) {
  const Plane plane{2 * longest + 3};
  // Per effect, the cells visited by each kept string that has it.
  std::unordered_map<std::string, std::vector<std::vector<int>>> kept;
  Strings redundant;
  Strings layer = {{}};
  kept[Apply(plane, {}).moved].push_back(Apply(plane, {}).visited);
  for (int length = 1; length <= longest; ++length) {
    // The kept strings of the last length, to test each new string's tail.
    std::unordered_map<std::string, bool> tails;
    for (const auto& s : layer) tails[std::string(s.begin(), s.end())] = true;
    Strings next;
    for (const auto& head : layer) {
      for (int d = 0; d < kDirections; ++d) {
        std::vector<int> s = head;
        s.push_back(d);
        if (!tails.count(std::string(s.begin() + 1, s.end()))) continue;
        const Effect effect = Apply(plane, s);
        auto& same = kept[effect.moved];
        const bool covered = std::any_of(same.begin(), same.end(), [&](const auto& cells) {
          return std::includes(effect.visited.begin(), effect.visited.end(), cells.begin(),
                               cells.end());
        });
        if (covered) {
          redundant.push_back(s);
        } else {
          same.push_back(effect.visited);
          next.push_back(s);
        }
      }
    }
    layer = std::move(next);
  }
  return redundant;
}

// A table of states by moves; the dead state is 0 and loops on itself.
using Table = std::vector<std::vector<int>>;

// The Aho-Corasick automaton over `patterns`: a state whose string ends in a pattern is dead.
Table BuildMatcher(const Strings& patterns) {
  Table trie = {std::vector<int>(kDirections, -1)};
  std::vector<bool> ends = {false};
  for (const auto& p : patterns) {
    int state = 0;
    for (const int d : p) {
      if (trie[state][d] < 0) {
        trie[state][d] = static_cast<int>(trie.size());
        trie.push_back(std::vector<int>(kDirections, -1));
        ends.push_back(false);
      }
      state = trie[state][d];
    }
    ends[state] = true;
  }
  // Breadth first, so each state's fallback is complete before its children need it.
  std::vector<int> fail(trie.size(), 0);
  Table next = trie;
  std::vector<int> queue;
  for (int d = 0; d < kDirections; ++d) {
    if (next[0][d] < 0) {
      next[0][d] = 0;
    } else {
      queue.push_back(next[0][d]);
    }
  }
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const int state = queue[i];
    if (ends[fail[state]]) ends[state] = true;
    for (int d = 0; d < kDirections; ++d) {
      const int child = trie[state][d];
      if (child < 0) {
        next[state][d] = next[fail[state]][d];
      } else {
        fail[child] = next[fail[state]][d];
        queue.push_back(child);
      }
    }
  }
  // Dead first, then the root, then the live states in their order.
  const int states = static_cast<int>(trie.size());
  std::vector<int> number(states, 0);
  int count = 1;
  for (int s = 0; s < states; ++s) {
    if (!ends[s]) number[s] = count++;
  }
  Table table(count, std::vector<int>(kDirections, 0));
  for (int s = 0; s < states; ++s) {
    if (ends[s]) continue;
    for (int d = 0; d < kDirections; ++d) table[number[s]][d] = number[next[s][d]];
  }
  return table;
}

// Merges states no move string tells apart (Moore's refinement); dead stays 0, the root 1.
Table Minimise(const Table& table) {
  const int states = static_cast<int>(table.size());
  std::vector<int> block(states);
  for (int s = 0; s < states; ++s) block[s] = s == 0 ? 0 : 1;
  for (int blocks = 2;;) {
    std::unordered_map<std::string, int> named;
    std::vector<int> refined(states);
    // Numbered in order of first appearance, so dead and root keep 0 and 1.
    for (int s = 0; s < states; ++s) {
      std::string key = std::to_string(block[s]);
      for (int d = 0; d < kDirections; ++d) key += ',' + std::to_string(block[table[s][d]]);
      const auto found = named.emplace(key, static_cast<int>(named.size()));
      refined[s] = found.first->second;
    }
    block = refined;
    if (static_cast<int>(named.size()) == blocks) break;
    blocks = static_cast<int>(named.size());
  }
  int count = 0;
  for (int s = 0; s < states; ++s) count = std::max(count, block[s] + 1);
  Table merged(count, std::vector<int>(kDirections, 0));
  for (int s = 0; s < states; ++s) {
    for (int d = 0; d < kDirections; ++d) merged[block[s]][d] = block[table[s][d]];
  }
  return merged;
}

bool Write(const char* path, const Table& table, const Strings& redundant, int longest) {
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) return false;
  std::fprintf(out,
               "// Written by kobanza-moves: the move automaton over %zu redundant strings of "
               "up to %d moves.\n#include \"solver/move_automaton.h\"\n\n"
               "const int kMoveStateCount = %zu;\n"
               "const std::uint16_t kMoveNext[][4] = {\n",
               redundant.size(), longest, table.size());
  for (const auto& row : table) {
    std::fprintf(out, "    {%d, %d, %d, %d},\n", row[0], row[1], row[2], row[3]);
  }
  std::fprintf(out, "};\n");
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int longest = argc == 3 ? std::atoi(argv[2]) : 0;
  if (longest < 2 || longest > 20) {
    std::fprintf(stderr, "usage: kobanza-moves OUTPUT.cpp LONGEST (2 to 20 moves)\n");
    return 2;
  }
  const Strings redundant = FindRedundant(longest);
  const Table table = Minimise(BuildMatcher(redundant));
  if (table.size() > 65535) {
    std::fprintf(stderr, "kobanza-moves: %zu states do not fit 16 bits\n", table.size());
    return 1;
  }
  if (!Write(argv[1], table, redundant, longest)) {
    std::perror(argv[1]);
    return 1;
  }
  std::printf("kobanza-moves: %zu redundant strings, %zu states\n", redundant.size(), table.size());
  return 0;
}
