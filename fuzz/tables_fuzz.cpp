// Any bytes as the solver's tables file: the build's own tables with bytes changed, the
// checksum made to fit the change or not, cut short or run long, or something else in the
// file's place (nothing, a folder, a FIFO, a link to /dev/zero). The game's loader and the
// tools' both accept exactly the build's tables, byte for byte, and refuse everything else
// without blocking.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/scratch_folder.h"
#include "hint/hint_tables.h"
#include "solver/pattern_tables.h"
#include "tools/solve/pattern_file.h"

namespace {

enum State { Regular, Linked, Missing, Folder, Fifo, DevZero, kStates };

const std::string& BuiltTables() {
  static const std::string tables = [] {
    std::ifstream in(KOBANZA_PATTERNS_FILE, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() != solver::kPatternFileSize) std::abort();
    return bytes;
  }();
  return tables;
}

struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::uint32_t Take(int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes && size > 0; ++i, --size) value |= std::uint32_t{*data++} << 8 * i;
    return value;
  }
};

// The header's checksum of the body as it now stands, as one forging the file would write it.
void FitChecksum(std::string& file) {
  const std::uint64_t sum = solver::PatternChecksum(
      reinterpret_cast<const std::uint8_t*>(file.data()) + solver::kPatternHeaderSize,
      solver::PatternBodySize());
  for (int i = 0; i < 8; ++i)
    file[solver::kPatternChecksumAt + i] = static_cast<char>(sum >> 8 * i);
}

// The file as the input has it: up to 16 bytes changed anywhere, header or body, with a bias
// to the header's fields; then the checksum fitted, and the length changed.
std::string MakeFile(Input& in) {
  std::string file = BuiltTables();
  const std::uint32_t shape = in.Take(1);
  const int changes = static_cast<int>(in.Take(1) % 17);
  for (int i = 0; i < changes && in.size > 0; ++i) {
    const std::uint32_t where = in.Take(4);
    const std::size_t at =
        where & 1 ? (where >> 1) % (solver::kPatternHeaderSize + 8) : (where >> 1) % file.size();
    file[at] = static_cast<char>(file[at] ^ static_cast<char>(in.Take(1) | 1));
  }
  if (shape & 1) FitChecksum(file);
  if (shape & 2) file.resize(file.size() - 1 - in.Take(2) % file.size());
  if (shape & 4) file.append(1 + in.Take(1), static_cast<char>(in.Take(1)));
  return file;
}

void Place(State state, const std::string& file) {
  switch (state) {
    case Regular:
      std::ofstream(solver::kPatternFileName, std::ios::binary) << file;
      return;
    case Linked:
      std::ofstream("elsewhere.dat", std::ios::binary) << file;
      symlink("elsewhere.dat", solver::kPatternFileName);
      return;
    case Folder:
      mkdir(solver::kPatternFileName, 0755);
      return;
    case Fifo:
      mkfifo(solver::kPatternFileName, 0644);
      return;
    case DevZero:
      symlink("/dev/zero", solver::kPatternFileName);
      return;
    default:
      return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder;
  folder.Enter();
  Input in{data, size};
  const auto state = static_cast<State>(in.Take(1) % kStates);
  const std::string file = MakeFile(in);
  Place(state, file);
  const bool built = (state == Regular || state == Linked) && file == BuiltTables();

  solver::DropPatternTables();
  std::uint32_t error = 0;
  const bool game = LoadHintTables(&error) == nullptr;
  // A refusal always carries the system's code for the box.
  if (game != built || solver::PatternTablesReady() != built || (!game && error == 0)) {
    std::abort();
  }
  const bool tool = LoadPatternFile(solver::kPatternFileName).empty();
  if (tool != built || solver::PatternTablesReady() != built) std::abort();
  // What was accepted is the build's tables, as the solver reads them.
  if (built && std::memcmp(solver::PatternFileBuffer(), BuiltTables().data(),
                           solver::kPatternFileSize) != 0) {
    std::abort();
  }
  folder.Clear();
  folder.Leave();
  return 0;
}
