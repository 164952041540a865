// Where the game's files live, the same rule on every backend: portable when the executable's
// folder holds the marker, otherwise installed. This part only maps names to paths; choosing
// the rule and preparing the player's folder are each backend's, done once at start-up.
#pragma once

#include <string>

namespace home {

// Beside the executable, it makes that folder the game's whole world: the build's run folder,
// the Windows zip and any unpacked portable copy carry it.
inline constexpr const char* kPortableMarker = "kobanza-portable.txt";

struct FileRule {
  bool installed = false;
  // Portable: the one folder for every file (empty: the current folder, as the replay driver
  // and the tests run). Installed: the game's own data, which is never written.
  std::string dataDir;
  // Installed: the player's own folder, empty when the player has none.
  std::string playerDir;
  char separator = '/';
};

void UseFileRule(const FileRule& rule);
const FileRule& CurrentFileRule();

// The one file that is the player's own, as the game names it; "NAME.…" (its temporary and
// lock files) goes with it. Set by the backend's PreparePlayerFile.
void SetPlayerFile(const std::string& name);
bool IsPlayerFile(const std::string& name);

struct Located {
  std::string path;
  bool readOnly = false;
};

// name is relative and already uses the rule's separator. False when the folder it belongs
// in is unknown.
bool Locate(const std::string& name, Located* out);

// The folder a player file lives in under the current rule (empty for the current folder).
std::string PlayerFolder();

}  // namespace home
