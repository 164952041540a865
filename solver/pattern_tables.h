// The pattern tables in memory: one static block that the game or a tool fills from the
// tables file, checked before the solver may read it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "solver/pattern_version.h"
#include "solver/patterns.h"

namespace solver {

// The file: a header (magic, the tables' version, body size, checksum of the body), then each
// group's table in two planes, two bits per placement (four to a byte, the lowest index in the
// low bits): the fewest moves of that group's tiles to their own cells, less their Manhattan
// distance, halved, and held to at most 3. The difference is always even, and so few placements
// need more than 3 that the cap costs about 1% more nodes, for half the memory of four bits.
// The first plane holds the fewest moves while the gap can leave its cell, the second while the
// group's tiles wall it in on every side (where it cannot, the first plane's value): a walled
// gap costs a group tile's move first, and the gap is walled in at an eighth of the lookups,
// so telling the two apart saves about a quarter of the nodes.
// The version (pattern_version.h) is derived by the build from the groupings, this layout and
// the generator's source, so it changes whenever they do and is never set by hand.
inline constexpr char kPatternMagic[8] = {'K', 'B', 'Z', 'P', 'A', 'T', 'T', 'B'};
inline constexpr std::size_t kPatternVersionAt = 8;
inline constexpr std::size_t kPatternSizeAt = 16;
inline constexpr std::size_t kPatternChecksumAt = 24;
inline constexpr std::size_t kPatternHeaderSize = 32;
constexpr std::size_t PatternPlaneBytes(int size) { return (PatternEntries(size) + 3) / 4; }
constexpr std::size_t PatternTableBytes(int size) { return 2 * PatternPlaneBytes(size); }
constexpr std::size_t PatternBodySize() {
  std::size_t size = 0;
  for (const PatternGroup& group : kPatternGroups) size += PatternTableBytes(group.size);
  return size;
}
inline constexpr std::size_t kPatternFileSize = kPatternHeaderSize + PatternBodySize();
inline constexpr const char* kPatternFileName = "patterns.dat";

// A sum of the grouping, the version and the body, read eight bytes at a time in four lanes, so
// it runs at the speed of memory.
std::uint64_t PatternChecksum(const std::uint8_t* bytes, std::size_t size);

// The block to read the file into (kPatternFileSize bytes, never allocated).
std::uint8_t* PatternFileBuffer();
// Called once the file is read into the block, with the file's whole length (a reader that
// finds bytes past the block counts them too) and the checksum of the tables the program was
// built with (pattern_digest.h, written by the build). Checks the size, magic, version and
// checksum; on success the solver may run. Returns a short reason on failure, nullptr on success.
const char* AcceptPatternTables(std::size_t fileLength, std::uint64_t builtChecksum);
bool PatternTablesReady();
// Forgets the tables (tests: a bad file after a good one).
void DropPatternTables();

// A group's table, its planes one after the other; valid once the tables are accepted.
const std::uint8_t* PatternTable(int group);

}  // namespace solver
