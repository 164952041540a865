// Starts kobanza-replay on a script file and waits for it. Free of the test framework, so the
// scene tests and the golden runner share it.
#pragma once

#include <string>

namespace replay_test {

// Runs BIN --dir DIR SCRIPT with its standard output and error sent to the given files.
// Returns the exit code, 128 + the signal for a killed run, or -1 when it cannot start.
int RunReplay(const std::string& bin, const std::string& dir, const std::string& scriptPath,
              const std::string& outPath, const std::string& errPath);

}  // namespace replay_test
