// The script backend as a driver sees it: the game's WinMain run against a replay script
// that stands in for the clock, the keys, the joystick, activation and message-box answers.
#pragma once

#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace script {

// Writes the game's state as JSON to a path; the driver supplies it because only the driver
// may know the game's records. Returns false when the file cannot be written.
using DumpWriter = bool (*)(const std::string& path);
void SetDumpWriter(DumpWriter writer);

// The virtual clock, in milliseconds; timeGetTime reads the same value.
plat::DWORD Clock();

// Checks the whole script, then runs WinMain under it, reading each line only when the game
// would wait, and executes what follows the game's end. The stream must be seekable (a
// regular file), since it is read twice. Returns the process exit code: 0 when the script ran
// to its end, 2 after a script error, which is reported on stderr as "script:LINE: ...".
int Run(std::FILE* script);

}  // namespace script
