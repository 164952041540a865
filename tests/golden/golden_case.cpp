// Reading a golden case: its script's outputs, fixtures and checked files.
#include "tests/golden/golden_case.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/script/script_parse.h"

namespace golden {
namespace fs = std::filesystem;

namespace {

bool IsOutput(script::CommandKind kind) {
  return kind == script::CommandKind::Shot || kind == script::CommandKind::Dump ||
         kind == script::CommandKind::DrawLog;
}

// NAME.SOMETHING with no folder part: the file sits beside the script.
bool OwnedName(const std::string& name, const std::string& path) {
  // The dot belongs to the comparison: for the case "title", "title2.bmp" is another case's file.
  // Something must follow the dot, so "title." is refused too.
  return path.size() > name.size() + 1 && path.compare(0, name.size() + 1, name + ".") == 0 &&
         path.find('/') == std::string::npos && path.find('\\') == std::string::npos;
}

}  // namespace

std::string CasePath(const GoldenCase& c, const std::string& file) {
  return c.casesDir + "/" + file;
}
std::string ScriptPath(const GoldenCase& c) { return CasePath(c, c.name + ".script"); }
std::string FixtureDir(const GoldenCase& c) { return CasePath(c, c.name + ".files"); }
std::string AfterDir(const GoldenCase& c) { return CasePath(c, c.name + ".after"); }
std::string OutPath(const GoldenCase& c) { return CasePath(c, c.name + ".out"); }

bool ReadCase(const std::string& casesDir, const std::string& name, GoldenCase& out,
              std::string& error) {
  // Name and folder come first because ScriptPath builds on them, also in the error messages.
  // Assigning the whole structure empties lists left from an earlier read.
  out = GoldenCase{name, casesDir, {}, {}};
  std::ifstream in(ScriptPath(out), std::ios::binary);
  if (!in) {
    error = "cannot read " + ScriptPath(out);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<script::Command> commands;
  // The parser reports a bad script by throwing; here it becomes a "path:line: message" text and a
  // false result, so callers need no handler for it.
  try {
    commands = script::ParseScript(text.str());
  } catch (const script::ScriptError& e) {
    error = ScriptPath(out) + ":" + std::to_string(e.line) + ": " + e.what();
    return false;
  }
  for (const script::Command& command : commands) {
    if (!IsOutput(command.kind)) continue;
    // NAME.out is kept for the driver's standard output, so a script may not write it as one of
    // its own files.
    if (!OwnedName(name, command.path) || command.path == name + ".out") {
      error = ScriptPath(out) + ":" + std::to_string(command.line) + ": the output '" +
              command.path + "' must be named " + name + ".SOMETHING, beside the script";
      return false;
    }
    // A script may write one path several times, but only one file is there to compare afterwards,
    // so the name is listed once, at its first place.
    if (std::find(out.outputs.begin(), out.outputs.end(), command.path) == out.outputs.end())
      out.outputs.push_back(command.path);
  }
  std::error_code ignored;
  // With an error code given, a missing NAME.after/ yields an empty range instead of an exception;
  // a case without such a folder is valid.
  for (const fs::directory_entry& entry : fs::directory_iterator(AfterDir(out), ignored))
    out.after.push_back(entry.path().filename().string());
  // Directory order is unspecified; sorting keeps the reports in the same order from run to run.
  std::sort(out.after.begin(), out.after.end());
  return true;
}

// Needs a case filled by a successful ReadCase: with an empty output list, the expected files
// would count as orphans, and an update run deletes those. The case's own script, folders and
// NAME.out are added to the used names for the same reason.
std::vector<std::string> Orphans(const GoldenCase& c) {
  std::vector<std::string> used = c.outputs;
  for (const char* own : {".script", ".files", ".after", ".out"}) used.push_back(c.name + own);
  std::vector<std::string> orphans;
  // No error code is passed, so an unreadable cases folder throws.
  for (const fs::directory_entry& entry : fs::directory_iterator(c.casesDir)) {
    const std::string file = entry.path().filename().string();
    if (!OwnedName(c.name, file)) continue;
    if (std::find(used.begin(), used.end(), file) == used.end()) orphans.push_back(file);
  }
  std::sort(orphans.begin(), orphans.end());
  return orphans;
}

}  // namespace golden
