// Windows paths as the game passes them, read on POSIX, and where those files live. Private to
// the POSIX part and the backends.
#pragma once

#include <cstddef>
#include <string>

namespace core {

inline constexpr std::size_t kMaxPath = 4096;

// Copies path into out with every backslash read as a separator. False for a null, empty or
// over-long path, so nothing is ever opened under a truncated name.
bool ToPosixPath(const char* path, char (&out)[kMaxPath]);

// Portable: every name is relative to the current folder. Installed: the sheets ("bitmap\…")
// and "rankS.dat" come from dataDir, which is never written; "rank.dat" and every
// "rank.dat.*" from playerDir, made on first use and started from the installed template.
struct FileHome {
  bool installed = false;
  std::string dataDir;
  std::string playerDir;  // empty when there is no home to keep the ranking in
};

// Portable until a backend chooses otherwise; tests set a home of their own.
void UseFileHome(const FileHome& home);

// Called once by the sdl backend at start: portable when the current folder holds bitmap/,
// otherwise installed, with the data in dataFromExe (relative to the executable's folder) and
// the ranking in $XDG_DATA_HOME/kobanza (by default ~/.local/share/kobanza).
void ChooseFileHome(const char* dataFromExe);

// The one way from a name the game passes to the path it is opened under; the file layer and
// the image loader call it for every name. readOnly is set for installed data. False when
// the name cannot be a path or its folder cannot be had.
bool LocateFile(const char* name, char (&out)[kMaxPath], bool* readOnly);

// Every place a name is looked for, for messages: "/cwd/bitmap/tip.bmp", or when installed
// "/usr/share/games/kobanza/bitmap/tip.bmp and /cwd/bitmap (no such folder)".
std::string PlacesLookedIn(const char* name);

}  // namespace core
