// The tables' storage and their check on load.
#include "solver/pattern_tables.h"

#include <cstring>

namespace solver {

namespace {

std::uint8_t fileBlock[kPatternFileSize];
bool ready = false;

std::uint64_t ReadLittle(const std::uint8_t* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

}  // namespace

std::uint64_t PatternChecksum(const std::uint8_t* bytes, std::size_t size) {
  // The grouping goes into the sum first: tables of another grouping have the same size, and
  // would give wrong lengths.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const PatternGroup& group : kPatternGroups) {
    for (int i = -1; i < group.size; ++i) {
      hash ^= static_cast<std::uint64_t>(i < 0 ? group.size : group.tiles[i]);
      hash *= 0x100000001b3ull;
    }
  }
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::uint8_t* PatternFileBuffer() { return fileBlock; }

const char* AcceptPatternTables(std::size_t fileLength) {
  ready = false;
  if (fileLength < kPatternFileSize) return "the file is too short";
  if (fileLength > kPatternFileSize) return "the file is too long";
  if (std::memcmp(fileBlock, kPatternMagic, sizeof kPatternMagic) != 0) {
    return "the file is not a pattern table";
  }
  if (ReadLittle(fileBlock + 8, 8) != PatternBodySize()) return "the tables have another size";
  const std::uint64_t sum = PatternChecksum(fileBlock + kPatternHeaderSize, PatternBodySize());
  if (ReadLittle(fileBlock + 16, 8) != sum) return "the checksum does not match";
  ready = true;
  return nullptr;
}

bool PatternTablesReady() { return ready; }

void DropPatternTables() { ready = false; }

const std::uint8_t* PatternTable(int group) {
  const std::uint8_t* table = fileBlock + kPatternHeaderSize;
  for (int g = 0; g < group; ++g) table += PatternTableBytes(kPatternGroups[g].size);
  return table;
}

}  // namespace solver
