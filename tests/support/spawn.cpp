// Starting a program with its output in files, and waiting for it.
#include "tests/support/spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// Runs a child program with its output sent to files and turns its end into one number. Spawn
// builds the file actions, the argument list and the merged environment, then hands back a pid;
// Wait takes that pid and passes the status through ExitCode.
extern char** environ;

namespace support {

namespace {

// This process's environment, with the extra entries replacing any of the same name.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> entries(extra);
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& x : extra) {
      // The compared length includes the '=', so PATH=x replaces PATH=y but leaves PATHEXT=z
      // alone.
      const std::size_t name = x.find('=') + 1;
      replaced = replaced || entry.compare(0, name, x, 0, name) == 0;
    }
    if (!replaced) entries.push_back(entry);
  }
  return entries;
}

// The pointers lead into the strings of words, which must outlive them unchanged. The closing null
// marks the end of the list for posix_spawnp.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

pid_t Spawn(const std::vector<std::string>& argv, const std::string& outPath,
            const std::string& errPath, const std::vector<std::string>& environment) {
  if (argv.empty()) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<std::string> words = argv;
  std::vector<std::string> entries = MergedEnvironment(environment);
  std::vector<char*> args = Pointers(words);
  std::vector<char*> envp = Pointers(entries);
  pid_t pid = 0;
  // posix_spawnp returns an error number, with 0 for success.
  const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return started == 0 ? pid : -1;
}

int ExitCode(int status) {
  // An exit with 3 gives 3; a child killed by signal 9 gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int Wait(pid_t pid) {
  int status = 0;
  // A pid of -1 would make waitpid take any child, so the result of a failed Spawn is turned away
  // first.
  if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
  return ExitCode(status);
}

}  // namespace support
