// The mapping from a name the game passes to the path it is opened under: no system call, so
// the POSIX and Windows backends share it and tests can check it as a table.
#include "platform/home/file_rule.h"

namespace home {

namespace {

Layout layout;
std::string playerFile;

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir + layout.separator + name;
}

}  // namespace

void UseLayout(const Layout& chosen) { layout = chosen; }

const Layout& CurrentLayout() { return layout; }

void SetPlayerFile(const std::string& name) { playerFile = name; }

bool IsPlayerFile(const std::string& name) {
  if (playerFile.empty() || name.compare(0, playerFile.size(), playerFile) != 0) return false;
  return name.size() == playerFile.size() || name[playerFile.size()] == '.';
}

bool Locate(const std::string& name, Located* out) {
  out->readOnly = false;
  if (!layout.installed) {
    out->path = Join(layout.dataDir, name);
    return true;
  }
  if (IsPlayerFile(name)) {
    if (layout.playerDir.empty()) return false;
    out->path = Join(layout.playerDir, name);
    return true;
  }
  // Everything else the game opens is its installed data, so nothing can ever be written
  // next to it or in the current folder.
  if (layout.dataDir.empty()) return false;
  out->path = Join(layout.dataDir, name);
  out->readOnly = true;
  return true;
}

std::string PlayerFolder() { return layout.installed ? layout.playerDir : layout.dataDir; }

}  // namespace home
