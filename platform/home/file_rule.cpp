// The mapping from a name the game passes to the path it is opened under: no system call, so
// the POSIX and Windows backends share it and tests can check it as a table.
#include "platform/home/file_rule.h"

namespace home {

namespace {

FileRule rule;
std::string playerFile;

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir + rule.separator + name;
}

}  // namespace

void UseFileRule(const FileRule& chosen) { rule = chosen; }

const FileRule& CurrentFileRule() { return rule; }

void SetPlayerFile(const std::string& name) { playerFile = name; }

bool IsPlayerFile(const std::string& name) {
  if (playerFile.empty() || name.compare(0, playerFile.size(), playerFile) != 0) return false;
  return name.size() == playerFile.size() || name[playerFile.size()] == '.';
}

bool Locate(const std::string& name, Located* out) {
  out->readOnly = false;
  if (!rule.installed) {
    out->path = Join(rule.dataDir, name);
    return true;
  }
  if (IsPlayerFile(name)) {
    if (rule.playerDir.empty()) return false;
    out->path = Join(rule.playerDir, name);
    return true;
  }
  // Everything else the game opens is its installed data, so nothing can ever be written
  // next to it or in the current folder.
  if (rule.dataDir.empty()) return false;
  out->path = Join(rule.dataDir, name);
  out->readOnly = true;
  return true;
}

std::string PlayerFolder() { return rule.installed ? rule.playerDir : rule.dataDir; }

}  // namespace home
