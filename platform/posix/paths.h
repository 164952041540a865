// Windows paths as the game passes them, read on POSIX, and where those files live. Private to
// the POSIX part and the backends.
#pragma once

#include <cstddef>
#include <string>

#include "platform/home/file_rule.h"

namespace posix {

inline constexpr std::size_t kMaxPath = 4096;

// Copies path into out with every backslash read as a separator. False for a null, empty or
// over-long path, so nothing is ever opened under a truncated name.
bool ToPosixPath(const char* path, char (&out)[kMaxPath]);

// The folder of the running executable, with symbolic links resolved; empty if unknown.
std::string ExecutableFolder();

// The rule for an executable in exeFolder: portable when the folder holds the marker,
// otherwise installed, with the data in dataFromExe (relative to exeFolder) and the player's
// file in $XDG_DATA_HOME/kobanza (by default ~/.local/share/kobanza). The working directory
// plays no part. Once at start, with ExecutableFolder().
home::FileRule ChooseFileRule(const std::string& exeFolder, const char* dataFromExe);

// The one way from a name the game passes to the path it is opened under; the file layer and
// the image loader call it for every name. A pure mapping: it creates nothing. readOnly is set
// for installed data. False when the name cannot be a path or its folder is unknown.
bool LocateFile(const char* name, char (&out)[kMaxPath], bool* readOnly);

// Every place a name is looked for, for messages: "/opt/kobanza/bitmap/tip.bmp", or a note
// when the game's folder is unknown.
std::string PlacesLookedIn(const char* name);

}  // namespace posix
