// The driver run for the scene tests and the golden runner.
#include "tests/replay/run_driver.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

// POSIX leaves this declaration to the program; it is passed on so that the child gets the
// caller's environment.
extern char** environ;

namespace replay_test {

int RunReplay(const std::string& bin, const std::string& dir, const std::string& scriptPath,
              const std::string& outPath, const std::string& errPath) {
  // The two files become descriptors 1 and 2 in the child only. They are truncated, so no output
  // of an earlier run remains.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // argv takes pointers to writable characters, so the const arguments are copied into strings
  // that outlive the spawn call.
  std::string binArg = bin;
  std::string dirFlag = "--dir";
  std::string dirArg = dir;
  std::string scriptArg = scriptPath;
  std::vector<char*> argv = {binArg.data(), dirFlag.data(), dirArg.data(), scriptArg.data(),
                             nullptr};
  pid_t pid = 0;
  const int started = posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A run killed by signal 9 gives 128 + 9 = 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace replay_test
