// The tools' reader of the tables file: the whole file into the solver's block, then its check.
#include "tools/solve/pattern_file.h"

#include <cstdio>

#include "solver/pattern_tables.h"

std::string LoadPatternFile(const std::string& path) {
  DropPatternTables();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return "cannot open " + path;
  std::size_t length = std::fread(PatternFileBuffer(), 1, kPatternFileSize, file);
  char extra[256];
  for (std::size_t more; (more = std::fread(extra, 1, sizeof extra, file)) > 0;) length += more;
  std::fclose(file);
  const char* reason = AcceptPatternTables(length);
  return reason == nullptr ? "" : path + ": " + reason;
}
