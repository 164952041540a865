// kobanza-patterns: writes the solver's pattern tables file at build time.
// Each group's table is a breadth-first search back from the solved placement, where moving a
// group tile costs one and every other tile moves for free, so the gap wanders for free over
// the free cells it can reach. A state is the group's cells plus the lowest free cell the gap
// can reach. A placement has two values: the first layer that reaches it in a state whose gap
// region is more than one cell, and the first that reaches it with the gap walled in.
#include <bit>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "solver/pattern_tables.h"
#include "solver/patterns.h"

namespace {

constexpr std::uint32_t kColumn0 = 0x1111;
constexpr std::uint32_t kColumn3 = 0x8888;

std::uint32_t Spread(std::uint32_t cells) {
  return (cells >> 4) | ((cells << 4) & 0xffff) | ((cells & ~kColumn0) >> 1) |
         ((cells & ~kColumn3) << 1);
}

// The free cells the gap reaches from `start` while the group holds `taken`.
std::uint32_t Reach(std::uint32_t start, std::uint32_t taken) {
  std::uint32_t region = 1u << start;
  for (;;) {
    const std::uint32_t grown = (region | Spread(region)) & ~taken & 0xffff;
    if (grown == region) return region;
    region = grown;
  }
}

int Lowest(std::uint32_t cells) { return std::countr_zero(cells); }

// A state packs the group's cells, four bits each, and the region's lowest cell above them.
struct Packed {
  std::uint8_t cells[solver::kPatternGroupMax];
  int gap;
};

std::uint32_t Pack(const Packed& s, int size) {
  std::uint32_t word = static_cast<std::uint32_t>(s.gap) << (4 * size);
  for (int i = 0; i < size; ++i) word |= static_cast<std::uint32_t>(s.cells[i]) << (4 * i);
  return word;
}

Packed Unpack(std::uint32_t word, int size) {
  Packed s = {};
  for (int i = 0; i < size; ++i) s.cells[i] = static_cast<std::uint8_t>(word >> (4 * i) & 15);
  s.gap = static_cast<int>(word >> (4 * size) & 15);
  return s;
}

// Fills `table` with two bytes per placement, the group's fewest moves with the gap free to
// leave its cell and with the gap walled in; 0xff where the placement has no such state.
void BuildGroup(const solver::PatternGroup& group, std::uint8_t* table) {
  const int size = group.size;
  const std::uint32_t entries = solver::PatternEntries(size);
  std::memset(table, 0xff, 2 * std::size_t{entries});
  std::vector<std::uint64_t> seen((static_cast<std::uint64_t>(entries) * 16 + 63) / 64, 0);
  const auto visit = [&](const Packed& s) {
    const std::uint64_t key = std::uint64_t{solver::PatternIndex(s.cells, size)} * 16 + s.gap;
    if (seen[key / 64] >> (key % 64) & 1) return false;
    seen[key / 64] |= std::uint64_t{1} << (key % 64);
    return true;
  };
  Packed start = {};
  std::uint32_t taken = 0;
  for (int i = 0; i < size; ++i) {
    start.cells[i] = static_cast<std::uint8_t>(group.tiles[i]);
    taken |= 1u << group.tiles[i];
  }
  start.gap = Lowest(Reach(solver::kSolverGap, taken));
  visit(start);
  std::vector<std::uint32_t> layer = {Pack(start, size)};
  std::vector<std::uint32_t> next;
  for (int depth = 0; !layer.empty(); ++depth) {
    next.clear();
    for (const std::uint32_t word : layer) {
      Packed s = Unpack(word, size);
      const std::uint32_t index = solver::PatternIndex(s.cells, size);
      taken = 0;
      for (int i = 0; i < size; ++i) taken |= 1u << s.cells[i];
      const std::uint32_t region = Reach(static_cast<std::uint32_t>(s.gap), taken);
      std::uint8_t& first = table[2 * std::size_t{index} + (std::popcount(region) == 1)];
      if (first == 0xff) first = static_cast<std::uint8_t>(depth);
      for (int i = 0; i < size; ++i) {
        const int from = s.cells[i];
        // Neighbours of the tile that the gap can stand on.
        std::uint32_t targets = Spread(1u << from) & region;
        while (targets != 0) {
          const int to = Lowest(targets);
          targets &= targets - 1;
          Packed moved = s;
          moved.cells[i] = static_cast<std::uint8_t>(to);
          const std::uint32_t movedTaken = (taken & ~(1u << from)) | (1u << to);
          moved.gap = Lowest(Reach(static_cast<std::uint32_t>(from), movedTaken));
          if (visit(moved)) next.push_back(Pack(moved, size));
        }
      }
    }
    layer.swap(next);
  }
}

// Packs a group's moves as half their excess over the Manhattan distance, held to 3, two bits
// each, in its two planes. A placement whose gap is never walled in (or never free) takes the
// other value in the plane no board reads.
bool PackGroup(const solver::PatternGroup& group, const std::uint8_t* moves, std::uint8_t* packed) {
  const std::uint32_t entries = solver::PatternEntries(group.size);
  std::uint8_t cells[solver::kPatternGroupMax];
  for (std::uint32_t index = 0; index < entries; ++index) {
    // Unranks the placement: each digit counts the free cells below the tile's cell.
    std::uint32_t rest = index;
    std::uint32_t digits[solver::kPatternGroupMax];
    for (int i = group.size - 1; i >= 0; --i) {
      const std::uint32_t radix = static_cast<std::uint32_t>(solver::kSolverCells - i);
      digits[i] = rest % radix;
      rest /= radix;
    }
    std::uint32_t taken = 0;
    int distance = 0;
    for (int i = 0; i < group.size; ++i) {
      int cell = 0;
      for (std::uint32_t free = 0;; ++cell) {
        if (taken >> cell & 1) continue;
        if (free == digits[i]) break;
        ++free;
      }
      cells[i] = static_cast<std::uint8_t>(cell);
      taken |= 1u << cell;
      distance += solver::TileDistance(group.tiles[i], cell);
    }
    const int open = moves[2 * std::size_t{index}];
    const int walled = moves[2 * std::size_t{index} + 1];
    for (int plane = 0; plane < 2; ++plane) {
      const int own = plane == 0 ? open : walled;
      const int excess = (own != 0xff ? own : open + walled - 0xff) - distance;
      if (solver::PatternIndex(cells, group.size) != index || excess < 0 || excess % 2 != 0 ||
          excess > 30) {
        std::fprintf(stderr, "kobanza-patterns: placement %u does not pack (excess %d)\n", index,
                     excess);
        return false;
      }
      const int half = excess / 2;
      std::uint8_t& byte = packed[plane * solver::PatternPlaneBytes(group.size) + index / 4];
      byte = static_cast<std::uint8_t>(byte | (half < 3 ? half : 3) << (index % 4 * 2));
    }
  }
  return true;
}

void PutLittle(std::uint8_t* bytes, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kobanza-patterns OUTPUT-FILE\n");
    return 2;
  }
  std::vector<std::uint8_t> file(solver::kPatternFileSize, 0);
  std::uint8_t* body = file.data() + solver::kPatternHeaderSize;
  // The groups are independent searches into their own parts of the file: one thread each
  // keeps the build's wait to the largest group's.
  std::vector<std::thread> workers;
  bool packed[solver::kPatternGroupCount] = {};
  std::uint8_t* table = body;
  for (int g = 0; g < solver::kPatternGroupCount; ++g) {
    workers.emplace_back([g, table, &packed] {
      const solver::PatternGroup& group = solver::kPatternGroups[g];
      std::vector<std::uint8_t> moves(2 * std::size_t{solver::PatternEntries(group.size)}, 0);
      BuildGroup(group, moves.data());
      packed[g] = PackGroup(group, moves.data(), table);
    });
    table += solver::PatternTableBytes(solver::kPatternGroups[g].size);
  }
  for (std::thread& worker : workers) worker.join();
  for (const bool ok : packed) {
    if (!ok) return 1;
  }
  std::memcpy(file.data(), solver::kPatternMagic, sizeof solver::kPatternMagic);
  PutLittle(file.data() + solver::kPatternVersionAt, solver::kPatternVersion);
  PutLittle(file.data() + solver::kPatternSizeAt, solver::PatternBodySize());
  PutLittle(file.data() + solver::kPatternChecksumAt,
            solver::PatternChecksum(body, solver::PatternBodySize()));
  // Written beside the target and renamed, so an interrupted build leaves no half file.
  const std::string partial = std::string(argv[1]) + ".part";
  std::FILE* out = std::fopen(partial.c_str(), "wb");
  if (out == nullptr || std::fwrite(file.data(), 1, file.size(), out) != file.size() ||
      std::fclose(out) != 0) {
    std::fprintf(stderr, "kobanza-patterns: cannot write %s\n", partial.c_str());
    return 1;
  }
  if (std::rename(partial.c_str(), argv[1]) != 0) {
    std::fprintf(stderr, "kobanza-patterns: cannot rename %s to %s\n", partial.c_str(), argv[1]);
    return 1;
  }
  return 0;
}
