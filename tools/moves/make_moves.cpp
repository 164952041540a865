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
#include <unordered_set>
#include <vector>

namespace {

// Gap moves in the solver's order: up, down, left, right.
constexpr int kDirections = 4;
constexpr int kDx[kDirections] = {0, 0, -1, 1};
constexpr int kDy[kDirections] = {-1, 1, 0, 0};

// A move string, one move a character.
using Moves = std::string;
using Cells = std::vector<std::uint16_t>;

// What a string does: each cell it leaves changed with the start cell of what lies there now,
// packed in cell order, and the cells it visits, sorted.
struct Effect {
  std::string moved;
  Cells visited;
};

// Strings played out from the middle of a square wide enough for any of them, whose cells
// hold the start cell of their content.
class Plane {
 public:
  explicit Plane(int longest) : side_(2 * longest + 3), content_(side_ * side_) {
    for (std::size_t cell = 0; cell < content_.size(); ++cell) content_[cell] = cell;
  }

  Effect Apply(const Moves& moves) {
    Effect effect;
    int gap = side_ * side_ / 2;
    effect.visited.push_back(static_cast<std::uint16_t>(gap));
    for (const char d : moves) {
      const int tile = gap + kDx[static_cast<int>(d)] + kDy[static_cast<int>(d)] * side_;
      std::swap(content_[gap], content_[tile]);
      gap = tile;
      effect.visited.push_back(static_cast<std::uint16_t>(gap));
    }
    std::sort(effect.visited.begin(), effect.visited.end());
    effect.visited.erase(std::unique(effect.visited.begin(), effect.visited.end()),
                         effect.visited.end());
    // Only visited cells can change; each is put back for the next string.
    for (const std::uint16_t cell : effect.visited) {
      if (content_[cell] == cell) continue;
      for (const std::size_t value : {std::size_t{cell}, content_[cell]}) {
        effect.moved += static_cast<char>(value & 0xff);
        effect.moved += static_cast<char>(value >> 8);
      }
    }
    for (const std::uint16_t cell : effect.visited) content_[cell] = cell;
    return effect;
  }

 private:
  int side_;
  std::vector<std::size_t> content_;
};

using Strings = std::vector<Moves>;

// The minimal redundant strings up to `longest` moves.
Strings FindRedundant(int longest) {
  Plane plane(longest);
  // Per effect, the cells visited by each kept string that has it.
  std::unordered_map<std::string, std::vector<Cells>> kept;
  Strings redundant;
  Strings layer = {""};
  const Effect none = plane.Apply("");
  kept[none.moved].push_back(none.visited);
  for (int length = 1; length <= longest; ++length) {
    // The kept strings of the last length, to test each new string's tail.
    const std::unordered_set<Moves> tails(layer.begin(), layer.end());
    Strings next;
    for (const Moves& head : layer) {
      for (char d = 0; d < kDirections; ++d) {
        const Moves s = head + d;
        if (!tails.count(s.substr(1))) continue;
        const Effect effect = plane.Apply(s);
        auto& same = kept[effect.moved];
        const bool covered = std::any_of(same.begin(), same.end(), [&](const Cells& cells) {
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
  for (const Moves& p : patterns) {
    int state = 0;
    for (const char d : p) {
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

// Written beside `path` and renamed over it once whole, so a failed run leaves no short
// table to compile as though it were complete.
bool Write(const std::string& path, const Table& table, const Strings& redundant, int longest) {
  const std::string partial = path + ".partial";
  std::FILE* out = std::fopen(partial.c_str(), "w");
  if (out == nullptr) return false;
  std::fprintf(out,
               "// Written by kobanza-moves: the move automaton over %zu redundant strings of "
               "up to %d moves.\n#include \"solver/move_automaton.h\"\n\n"
               "namespace solver {\n\nconst int kMoveStateCount = %zu;\n"
               "const std::uint16_t kMoveNext[][4] = {\n",
               redundant.size(), longest, table.size());
  for (const auto& row : table) {
    std::fprintf(out, "    {%d, %d, %d, %d},\n", row[0], row[1], row[2], row[3]);
  }
  std::fprintf(out, "};\n\n}  // namespace solver\n");
  const bool written = std::ferror(out) == 0;
  if (std::fclose(out) != 0 || !written || std::rename(partial.c_str(), path.c_str()) != 0) {
    std::remove(partial.c_str());
    return false;
  }
  return true;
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
