// kobanza-golden: runs one golden case through kobanza-replay in a fresh run directory and
// compares every file it writes with the expected one. With KOBANZA_UPDATE_GOLDENS=1 it
// writes the outputs as the new expected files instead.
//   kobanza-golden --replay BIN --run-files DIR --cases DIR --work DIR NAME
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/golden/compare.h"
#include "tests/golden/golden_case.h"
#include "tests/support/spawn.h"

namespace {
namespace fs = std::filesystem;

struct Options {
  std::string replay;
  std::string runFiles;  // the build's run directory: bitmap/ and rankS.dat
  std::string cases;
  std::string work;
  std::string name;
};

// Options may come in any order, and all four plus the name are required. The first bare word is
// the case name; a second one is refused.
bool ParseOptions(int argc, char** argv, Options& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string* value = arg == "--replay"      ? &out.replay
                         : arg == "--run-files" ? &out.runFiles
                         : arg == "--cases"     ? &out.cases
                         : arg == "--work"      ? &out.work
                                                : nullptr;
    // An option in last place has no value to take. It falls through to the name branch, which
    // turns down a leading dash, and so ends as a usage error.
    if (value != nullptr && i + 1 < argc) {
      *value = argv[++i];
    } else if (out.name.empty() && !arg.empty() && arg[0] != '-') {
      out.name = arg;
    } else {
      return false;
    }
  }
  return !out.replay.empty() && !out.runFiles.empty() && !out.cases.empty() && !out.work.empty() &&
         !out.name.empty();
}

// An unreadable file gives an empty string and no error, so a caller that must tell missing from
// empty has to check for the file first, as Update does.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The run directory as a fresh build makes it (the artwork, the solver's tables, and the shipped
// ranking as both template and rank.dat, never a player's), then the case's own files over it.
bool PrepareRunDir(const Options& options, const golden::GoldenCase& c, const std::string& run) {
  std::error_code error;
  fs::create_directories(run, error);
  fs::copy(options.runFiles + "/bitmap", run + "/bitmap", fs::copy_options::recursive, error);
  if (error) {
    std::fprintf(stderr, "golden %s: no artwork in %s/bitmap: %s\n", c.name.c_str(),
                 options.runFiles.c_str(), error.message().c_str());
    return false;
  }
  fs::copy_file(options.runFiles + "/rankS.dat", run + "/rankS.dat", error);
  // Each step runs only if the one before succeeded, which leaves the first failure in the error
  // code for the message at the end.
  if (!error) fs::copy_file(options.runFiles + "/rankS.dat", run + "/rank.dat", error);
  // Linked, not copied. A relative link target is resolved from the link's own folder, so the
  // run-files directory has to be given as an absolute path for the link to work.
  if (!error) fs::create_symlink(options.runFiles + "/patterns.dat", run + "/patterns.dat", error);
  // Fixtures go in last so that they replace the standard files of the same name.
  if (!error && fs::is_directory(golden::FixtureDir(c))) {
    // A fixture folder may stand where the run has a file (a rank.dat that is a folder).
    for (const auto& entry : fs::directory_iterator(golden::FixtureDir(c))) {
      const fs::path there = run / entry.path().filename();
      // A folder cannot be copied onto a regular file, so the file has to go first.
      if (entry.is_directory() && fs::is_regular_file(there)) fs::remove(there, error);
    }
    fs::copy(golden::FixtureDir(c), run,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
  }
  if (error) {
    std::fprintf(stderr, "golden %s: cannot prepare %s: %s\n", c.name.c_str(), run.c_str(),
                 error.message().c_str());
    return false;
  }
  return true;
}

// One expected file and where the run put it.
struct Pair {
  std::string expected;
  std::string actual;
  // Names the file in messages, and CompareFiles builds the names of its kept copies from it and
  // picks the kind of report by its extension.
  std::string label;
};

// Outputs and after-files are looked for in the run directory, standard output in the work
// directory above it. An after-file is labelled NAME.after.FILE, so rank.dat of the case "title"
// is kept as title.after.rank.actual.dat. The NAME.out pair is there even when the case has no
// such file.
std::vector<Pair> Pairs(const golden::GoldenCase& c, const std::string& work,
                        const std::string& run) {
  std::vector<Pair> pairs;
  for (const std::string& output : c.outputs)
    pairs.push_back({golden::CasePath(c, output), run + "/" + output, output});
  for (const std::string& file : c.after)
    pairs.push_back(
        {golden::AfterDir(c) + "/" + file, run + "/" + file, c.name + ".after." + file});
  pairs.push_back({golden::OutPath(c), work + "/stdout", c.name + ".out"});
  return pairs;
}

// After-files come from the names already in NAME.after/, so a new one must be placed there before
// an update can fill it. One failed file does not stop the others; it only makes the result 1.
int Update(const golden::GoldenCase& c, const std::vector<Pair>& pairs) {
  int failures = 0;
  for (const Pair& pair : pairs) {
    std::error_code error;
    const bool isOut = pair.expected == golden::OutPath(c);
    // The old expected file is left alone when the run did not write its counterpart.
    if (!fs::exists(pair.actual)) {
      std::fprintf(stderr, "golden %s: the run wrote no %s\n", c.name.c_str(), pair.label.c_str());
      ++failures;
      continue;
    }
    const std::string bytes = ReadWhole(pair.actual);
    // Nothing printed is the usual case: no NAME.out then.
    if (isOut && bytes.empty()) {
      // remove returns false when there was no file, so the message appears only if one was really
      // deleted.
      if (fs::remove(pair.expected, error))
        std::printf("golden %s: removed %s\n", c.name.c_str(), pair.expected.c_str());
      continue;
    }
    // Files that already match are not rewritten, so they keep their modification time and the
    // output lists only real changes.
    if (fs::exists(pair.expected) && ReadWhole(pair.expected) == bytes) continue;
    fs::copy_file(pair.actual, pair.expected, fs::copy_options::overwrite_existing, error);
    if (error) {
      std::fprintf(stderr, "golden %s: cannot write %s: %s\n", c.name.c_str(),
                   pair.expected.c_str(), error.message().c_str());
      ++failures;
      continue;
    }
    std::printf("golden %s: wrote %s\n", c.name.c_str(), pair.expected.c_str());
  }
  for (const std::string& orphan : golden::Orphans(c)) {
    std::error_code error;
    // remove_all because an orphan may be a folder, which a plain remove would refuse unless
    // empty.
    fs::remove_all(golden::CasePath(c, orphan), error);
    std::printf("golden %s: removed %s, which the script no longer writes\n", c.name.c_str(),
                golden::CasePath(c, orphan).c_str());
  }
  return failures == 0 ? 0 : 1;
}

int Check(const golden::GoldenCase& c, const std::vector<Pair>& pairs, const std::string& work) {
  int failures = 0;
  for (const Pair& pair : pairs) {
    std::string expected = pair.expected;
    // Without a NAME.out the driver is expected to print nothing. /dev/null reads as an empty
    // file, so a silent run matches and anything printed is reported as a difference.
    if (expected == golden::OutPath(c) && !fs::exists(expected)) expected = "/dev/null";
    const golden::Comparison result = golden::CompareFiles(expected, pair.actual, work, pair.label);
    if (result.same) continue;
    std::fprintf(stderr, "golden %s: %s differs\n%s", c.name.c_str(), pair.label.c_str(),
                 result.report.c_str());
    ++failures;
  }
  // A leftover expected file fails the case even when every comparison matched; otherwise it would
  // sit there looking checked.
  for (const std::string& orphan : golden::Orphans(c)) {
    std::fprintf(stderr, "golden %s: %s is not written by the script\n", c.name.c_str(),
                 golden::CasePath(c, orphan).c_str());
    ++failures;
  }
  if (failures == 0) return 0;
  std::fprintf(stderr,
               "golden %s: kept the run in %s\n"
               "golden %s: if the change is intended, make goldens (or "
               "KOBANZA_UPDATE_GOLDENS=1 ctest -R '^golden\\.%s$') rewrites the expected files\n",
               c.name.c_str(), work.c_str(), c.name.c_str(), c.name.c_str());
  return 1;
}

// Only the exact value "1" switches to rewriting; "0", "yes" or an empty value still compare.
bool UpdateMode() {
  const char* value = std::getenv("KOBANZA_UPDATE_GOLDENS");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace

// Returns 2 for a bad command line, 1 when the case cannot be read, prepared, run or matched, and
// 0 on success.
int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(
        stderr, "usage: kobanza-golden --replay BIN --run-files DIR --cases DIR --work DIR NAME\n");
    return 2;
  }
  golden::GoldenCase c;
  std::string error;
  if (!golden::ReadCase(options.cases, options.name, c, error)) {
    std::fprintf(stderr, "golden %s: %s\n", options.name.c_str(), error.c_str());
    return 1;
  }
  const std::string work = options.work + "/" + c.name;
  const std::string run = work + "/run";
  std::error_code ignored;
  // Clears what an earlier failed run kept, so an old output cannot pass for one written now.
  fs::remove_all(work, ignored);
  // Also creates the work directory, as the parent of the run directory, which must exist before
  // the output files named below can be opened in it.
  if (!PrepareRunDir(options, c, run)) return 1;

  // Standard output and error are kept beside the run directory, not inside it, so they cannot
  // collide with files the script writes.
  const int exitCode = support::Wait(support::Spawn(
      {options.replay, "--dir", run, golden::ScriptPath(c)}, work + "/stdout", work + "/stderr"));
  // Stops before both Check and Update, so a failed run never becomes the new expected result.
  if (exitCode != 0) {
    std::fprintf(stderr, "golden %s: kobanza-replay exited with %d on %s\n%s", c.name.c_str(),
                 exitCode, golden::ScriptPath(c).c_str(), ReadWhole(work + "/stderr").c_str());
    std::fprintf(stderr, "golden %s: kept the run in %s\n", c.name.c_str(), work.c_str());
    return 1;
  }
  const std::vector<Pair> pairs = Pairs(c, work, run);
  const int result = UpdateMode() ? Update(c, pairs) : Check(c, pairs, work);
  // The work directory goes only on success; after a failure it holds the run and the .actual and
  // .diff files that the report points to.
  if (result == 0) fs::remove_all(work, ignored);
  return result;
}
