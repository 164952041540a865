// kobanza-replay [--dir DIR] SCRIPT: the real game run by a script on the script backend.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/home/file_rule.h"
#include "platform/script/script.h"
#include "replay/dump.h"

namespace {

constexpr int kUsageError = 2;

int Usage() {
  std::fprintf(stderr, "usage: kobanza-replay [--dir DIR] [--player FOLDER] SCRIPT\n");
  return kUsageError;
}

// The script as a stream, opened without blocking (a FIFO would otherwise wait for a writer)
// and only if it is a regular file, which the run reads twice.
std::FILE* OpenScript(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    std::fprintf(stderr, "kobanza-replay: cannot read %s: %s\n", path.c_str(),
                 std::strerror(errno));
    return nullptr;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    std::fprintf(stderr, "kobanza-replay: %s is not a regular file\n", path.c_str());
    close(fd);
    return nullptr;
  }
  std::FILE* in = fdopen(fd, "rb");
  if (in == nullptr) close(fd);
  return in;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir;
  std::string player;
  std::string scriptPath;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--dir" && i + 1 < argc) {
      dir = argv[++i];
    } else if (arg == "--player" && i + 1 < argc && argv[i + 1][0] == '/') {
      player = argv[++i];
    } else if (scriptPath.empty() && !arg.empty() && arg[0] != '-') {
      scriptPath = arg;
    } else {
      return Usage();
    }
  }
  if (scriptPath.empty()) return Usage();
  // The script is read before the change of directory, so its path is the caller's.
  std::FILE* in = OpenScript(scriptPath);
  if (in == nullptr) return kUsageError;
  if (!dir.empty() && chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "kobanza-replay: cannot enter %s: %s\n", dir.c_str(),
                 std::strerror(errno));
    std::fclose(in);
    return kUsageError;
  }
  // The installed file rule: the run folder is the installed data, never written, and the
  // player's ranking lives in its own folder, made and seeded at start as the game does.
  if (!player.empty()) {
    char here[4096];
    home::FileRule rule;
    rule.installed = true;
    rule.dataDir = getcwd(here, sizeof here) != nullptr ? here : ".";
    rule.playerDir = player;
    home::UseFileRule(rule);
  }
  script::SetDumpWriter(replay::WriteDump);
  const int code = script::Run(in);
  std::fclose(in);
  return code;
}
