// kobanza-replay [--dir DIR] SCRIPT: the real game run by a script on the script backend.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/script/script.h"
#include "replay/dump.h"

namespace {

constexpr int kUsageError = 2;

int Usage() {
  std::fprintf(stderr, "usage: kobanza-replay [--dir DIR] SCRIPT\n");
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir;
  std::string scriptPath;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--dir" && i + 1 < argc) {
      dir = argv[++i];
    } else if (scriptPath.empty() && !arg.empty() && arg[0] != '-') {
      scriptPath = arg;
    } else {
      return Usage();
    }
  }
  if (scriptPath.empty()) return Usage();
  // The script is read before the change of directory, so its path is the caller's.
  std::ifstream in(scriptPath, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "kobanza-replay: cannot read %s\n", scriptPath.c_str());
    return kUsageError;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!dir.empty() && chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "kobanza-replay: cannot enter %s: %s\n", dir.c_str(),
                 std::strerror(errno));
    return kUsageError;
  }
  script::SetDumpWriter(replay::WriteDump);
  return script::Run(text.str());
}
