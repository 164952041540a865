// One golden case: NAME.script in the cases folder and the files around it.
//   NAME.files/   copied into the fresh run directory before the script runs (fixtures)
//   NAME.*        each file a shot, dump or drawlog line of the script writes, as expected
//   NAME.out      the driver's standard output, when it prints anything
//   NAME.after/   files of the run directory checked after the run, such as rank.dat
#pragma once

#include <string>
#include <vector>

namespace golden {

struct GoldenCase {
  std::string name;
  std::string casesDir;
  std::vector<std::string> outputs;  // as the script names them, in script order
  std::vector<std::string> after;    // the names in NAME.after/, sorted
};

// Reads and parses NAME.script; false with a message for a bad script or an output not named
// NAME.SOMETHING (so every file of the folder is known to belong to its case).
bool ReadCase(const std::string& casesDir, const std::string& name, GoldenCase& out,
              std::string& error);

std::string CasePath(const GoldenCase& c, const std::string& file);
std::string ScriptPath(const GoldenCase& c);
std::string FixtureDir(const GoldenCase& c);
std::string AfterDir(const GoldenCase& c);
std::string OutPath(const GoldenCase& c);

// Files of the cases folder named NAME.* that the case does not use: left over from an
// output the script no longer writes.
std::vector<std::string> Orphans(const GoldenCase& c);

}  // namespace golden
