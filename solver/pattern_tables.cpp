// The tables' storage and their check on load.
#include "solver/pattern_tables.h"

#include <cstring>

namespace solver {

namespace {

// Keeps the tables file in one static block and gates its use. A caller fills the buffer,
// AcceptPatternTables checks it and sets the ready flag, and PatternTable then returns pointers
// into that same block, so refilling it changes what they read.
std::uint8_t fileBlock[kPatternFileSize];
bool ready = false;

std::uint64_t ReadLittle(const std::uint8_t* bytes, int count) {
  std::uint64_t value = 0;
  // Starts at the last byte, the most significant: bytes 34 12 (hex) give 0x1234.
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

constexpr std::uint64_t kPrime1 = 0x9e3779b185ebca87ull;
constexpr std::uint64_t kPrime2 = 0xc2b2ae3d27d4eb4full;
constexpr std::uint64_t kPrime3 = 0x165667b19e3779f9ull;

constexpr std::uint64_t Rotate(std::uint64_t value, int bits) {
  return value << bits | value >> (64 - bits);
}

// One word into a lane: multiplied in and turned, so every bit of it reaches the whole lane.
constexpr std::uint64_t Mix(std::uint64_t lane, std::uint64_t word) {
  return Rotate(lane + word * kPrime2, 31) * kPrime1;
}

}  // namespace

std::uint64_t PatternChecksum(const std::uint8_t* bytes, std::size_t size) {
  // The grouping and the version go in first: tables of another grouping have the same size,
  // and would give wrong lengths.
  std::uint64_t lanes[4] = {kPatternVersion + kPrime1, kPatternVersion ^ kPrime2, ~kPatternVersion,
                            kPatternVersion * kPrime3};
  for (const PatternGroup& group : kPatternGroups) {
    for (int i = -1; i < group.size; ++i) {
      lanes[0] = Mix(lanes[0], static_cast<std::uint64_t>(i < 0 ? group.size : group.tiles[i]));
    }
  }
  // Four independent lanes keep the multiplier busy; the words are read in the host's order,
  // little-endian on every machine the game is built for.
  std::size_t at = 0;
  for (; at + 32 <= size; at += 32) {
    std::uint64_t words[4];
    std::memcpy(words, bytes + at, sizeof words);
    for (int lane = 0; lane < 4; ++lane) lanes[lane] = Mix(lanes[lane], words[lane]);
  }
  for (; at < size; ++at) lanes[at % 4] = Mix(lanes[at % 4], bytes[at]);
  std::uint64_t hash = Rotate(lanes[0], 1) + Rotate(lanes[1], 7) + Rotate(lanes[2], 12) +
                       Rotate(lanes[3], 18) + size;
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  hash *= kPrime3;
  return hash ^ hash >> 32;
}

std::uint8_t* PatternFileBuffer() { return fileBlock; }

const char* AcceptPatternTables(std::size_t fileLength, std::uint64_t builtChecksum) {
  ready = false;
  if (fileLength < kPatternFileSize) return "the file is too short";
  if (fileLength > kPatternFileSize) return "the file is too long";
  if (std::memcmp(fileBlock, kPatternMagic, sizeof kPatternMagic) != 0) {
    return "the file is not a pattern table";
  }
  if (ReadLittle(fileBlock + kPatternVersionAt, 8) != kPatternVersion) {
    return "the tables are of another version";
  }
  if (ReadLittle(fileBlock + kPatternSizeAt, 8) != PatternBodySize()) {
    return "the tables have another size";
  }
  const std::uint64_t sum = PatternChecksum(fileBlock + kPatternHeaderSize, PatternBodySize());
  if (ReadLittle(fileBlock + kPatternChecksumAt, 8) != sum) return "the checksum does not match";
  // A body changed with its checksum made to fit is still not the tables this build made.
  if (sum != builtChecksum) return "the tables are not the ones this game was built with";
  ready = true;
  return nullptr;
}

bool PatternTablesReady() { return ready; }

void DropPatternTables() { ready = false; }

const std::uint8_t* PatternTable(int group) {
  const std::uint8_t* table = fileBlock + kPatternHeaderSize;
  // Tables lie back to back with sizes that follow their groups, so the offset is a sum; group 0
  // starts at byte 24.
  for (int g = 0; g < group; ++g) table += PatternTableBytes(kPatternGroups[g].size);
  return table;
}

}  // namespace solver
