// Where the game's files live: backslash to slash, and the portable and installed layouts.
#include "platform/posix/paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace core {

namespace {

FileHome home;

enum class Kind { Other, Data, Player };

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The names the game uses; anything else stays relative to the current folder.
Kind KindOf(const char* path) {
  if (StartsWith(path, "bitmap/") || std::strcmp(path, "rankS.dat") == 0) return Kind::Data;
  if (std::strcmp(path, "rank.dat") == 0 || StartsWith(path, "rank.dat.")) return Kind::Player;
  return Kind::Other;
}

bool Join(const std::string& dir, const char* name, char (&out)[kMaxPath]) {
  if (dir.size() + 1 + std::strlen(name) >= kMaxPath) return false;
  std::strcpy(out, dir.c_str());
  std::strcat(out, "/");
  std::strcat(out, name);
  return true;
}

// mkdir -p, private to the player as the rest of ~/.local/share is.
bool MakeFolders(const std::string& dir) {
  struct stat info;
  if (stat(dir.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
    std::string part = dir.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  return stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ReadTemplate(const char* path, char* bytes, std::size_t capacity, std::size_t* size) {
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<std::size_t>(info.st_size) <= capacity;
  *size = 0;
  while (ok && *size < capacity) {
    ssize_t got = read(fd, bytes + *size, capacity - *size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    *size += static_cast<std::size_t>(got);
  }
  close(fd);
  return ok;
}

bool WriteAll(int fd, const char* bytes, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    ssize_t put = write(fd, bytes + done, size - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// A player without a ranking starts from the installed template. The copy is complete on
// disk before it takes the name, and a link never replaces a ranking that appeared meanwhile.
bool SeedRanking(const char* rankPath) {
  struct stat info;
  if (lstat(rankPath, &info) == 0 || errno != ENOENT) return false;
  char templatePath[kMaxPath];
  char bytes[4096];
  std::size_t size = 0;
  if (!Join(home.dataDir, "rankS.dat", templatePath) ||
      !ReadTemplate(templatePath, bytes, sizeof bytes, &size)) {
    return false;
  }
  char temporary[kMaxPath];
  if (std::strlen(rankPath) + 14 >= kMaxPath) return false;
  std::strcpy(temporary, rankPath);
  std::strcat(temporary, ".seed-XXXXXX");
  int fd = mkostemp(temporary, O_CLOEXEC);
  if (fd < 0) return false;
  bool written = fchmod(fd, 0644) == 0 && WriteAll(fd, bytes, size) && fsync(fd) == 0;
  close(fd);
  const bool linked = written && link(temporary, rankPath) == 0;
  unlink(temporary);
  return linked;
}

std::string CurrentFolder() {
  char cwd[kMaxPath];
  return getcwd(cwd, sizeof cwd) != nullptr ? std::string(cwd) : std::string(".");
}

std::string ExecutableFolder() {
  char exe[kMaxPath];
  ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (length <= 0) return std::string();
  exe[length] = '\0';
  char* slash = std::strrchr(exe, '/');
  if (slash == nullptr) return std::string();
  *slash = '\0';
  return exe;
}

// The XDG base directory rule: a relative XDG_DATA_HOME is ignored.
std::string PlayerFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/kobanza";
  const char* user = std::getenv("HOME");
  if (user == nullptr || user[0] != '/') {
    const passwd* entry = getpwuid(getuid());
    user = entry != nullptr ? entry->pw_dir : nullptr;
  }
  if (user == nullptr || user[0] != '/') return std::string();
  return std::string(user) + "/.local/share/kobanza";
}

}  // namespace

bool ToPosixPath(const char* path, char (&out)[kMaxPath]) {
  if (path == nullptr || path[0] == '\0') return false;
  std::size_t i = 0;
  for (; path[i] != '\0'; ++i) {
    if (i + 1 == kMaxPath) return false;
    out[i] = path[i] == '\\' ? '/' : path[i];
  }
  out[i] = '\0';
  return true;
}

void UseFileHome(const FileHome& chosen) { home = chosen; }

void ChooseFileHome(const char* dataFromExe) {
  struct stat info;
  if (stat("bitmap", &info) == 0 && S_ISDIR(info.st_mode)) {
    home = FileHome{};
    return;
  }
  FileHome installed;
  installed.installed = true;
  std::string exeFolder = ExecutableFolder();
  if (!exeFolder.empty()) {
    std::filesystem::path data = std::filesystem::path(exeFolder) / dataFromExe;
    installed.dataDir = data.lexically_normal().string();
    if (installed.dataDir.size() > 1 && installed.dataDir.back() == '/')
      installed.dataDir.pop_back();
  }
  installed.playerDir = PlayerFolder();
  home = installed;
}

bool LocateFile(const char* name, char (&out)[kMaxPath], bool* readOnly) {
  *readOnly = false;
  if (!ToPosixPath(name, out)) return false;
  if (!home.installed || out[0] == '/') return true;
  char relative[kMaxPath];
  std::strcpy(relative, out);
  switch (KindOf(relative)) {
    case Kind::Data:
      *readOnly = true;
      return !home.dataDir.empty() && Join(home.dataDir, relative, out);
    case Kind::Player:
      if (home.playerDir.empty() || !MakeFolders(home.playerDir) ||
          !Join(home.playerDir, relative, out)) {
        return false;
      }
      if (std::strcmp(relative, "rank.dat") == 0) SeedRanking(out);
      return true;
    case Kind::Other:
      return true;
  }
  return true;
}

std::string PlacesLookedIn(const char* name) {
  char relative[kMaxPath];
  if (!ToPosixPath(name, relative)) return std::string();
  if (relative[0] == '/') return relative;
  std::string cwd = CurrentFolder();
  if (!home.installed || KindOf(relative) == Kind::Other) return cwd + "/" + relative;
  if (KindOf(relative) == Kind::Player) return home.playerDir + "/" + relative;
  // The current folder was looked at first: without bitmap/ it is not the game's.
  std::string place = home.dataDir.empty() ? std::string("the game's installed folder (not found)")
                                           : home.dataDir + "/" + relative;
  return place + " and " + cwd + "/bitmap (no such folder)";
}

}  // namespace core
