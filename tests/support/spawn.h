// The one way tests and the golden runner start a program and collect its exit: output to
// files, an environment of this process's with entries replaced. Free of the test framework.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace support {

// Starts argv (argv[0] looked up in PATH when it has no slash) with its standard output and
// error written to the two files, in this process's environment with each NAME=VALUE entry
// of `environment` in place of any of the same name. Returns the child, or -1 when it cannot
// start.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& outPath,
            const std::string& errPath, const std::vector<std::string>& environment = {});

// A child's exit code from its wait status: 128 + the signal for one that was killed.
int ExitCode(int status);
// Waits for a spawned child: its exit code, or -1 when there is none to wait for.
int Wait(pid_t pid);

}  // namespace support
