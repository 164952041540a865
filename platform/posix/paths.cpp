// Where the game's files live on POSIX: backslash to slash, the choice of layout from the
// executable's folder, and the one preparation of the player's folder at start-up.
#include "platform/posix/paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/platform.h"

namespace core {

namespace {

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

// A player without the file starts from the installed template. The copy is complete on disk
// before it takes the name, and a link never replaces a file that appeared meanwhile.
bool Seed(const char* path, const char* templatePath) {
  struct stat info;
  if (lstat(path, &info) == 0 || errno != ENOENT) return true;
  char bytes[4096];
  std::size_t size = 0;
  if (!ReadTemplate(templatePath, bytes, sizeof bytes, &size)) return false;
  char temporary[kMaxPath];
  if (std::strlen(path) + 14 >= kMaxPath) return false;
  std::strcpy(temporary, path);
  std::strcat(temporary, ".seed-XXXXXX");
  int fd = mkostemp(temporary, O_CLOEXEC);
  if (fd < 0) return false;
  bool written = fchmod(fd, 0644) == 0 && WriteAll(fd, bytes, size) && fsync(fd) == 0;
  close(fd);
  const bool linked = written && (link(temporary, path) == 0 || errno == EEXIST);
  unlink(temporary);
  return linked;
}

// The XDG base directory rule: a relative XDG_DATA_HOME is ignored.
std::string PlayerDataFolder() {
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

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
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

std::string ExecutableFolder() {
  char exe[kMaxPath];
  ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (length <= 0) return std::string();
  exe[length] = '\0';
  char* slash = std::strrchr(exe, '/');
  if (slash == nullptr) return std::string();
  *slash = '\0';
  return exe[0] != '\0' ? std::string(exe) : std::string("/");
}

home::Layout ChooseLayout(const std::string& exeFolder, const char* dataFromExe) {
  home::Layout layout;
  if (!exeFolder.empty() && IsRegularFile(exeFolder + "/" + home::kPortableMarker)) {
    layout.dataDir = exeFolder;
    return layout;
  }
  layout.installed = true;
  if (!exeFolder.empty()) {
    std::filesystem::path data = std::filesystem::path(exeFolder) / dataFromExe;
    layout.dataDir = data.lexically_normal().string();
    if (layout.dataDir.size() > 1 && layout.dataDir.back() == '/') layout.dataDir.pop_back();
  }
  layout.playerDir = PlayerDataFolder();
  return layout;
}

bool LocateFile(const char* name, char (&out)[kMaxPath], bool* readOnly) {
  *readOnly = false;
  if (!ToPosixPath(name, out)) return false;
  if (out[0] == '/') return true;
  home::Located located;
  if (!home::Locate(out, &located) || located.path.size() >= kMaxPath) return false;
  std::strcpy(out, located.path.c_str());
  *readOnly = located.readOnly;
  return true;
}

std::string PlacesLookedIn(const char* name) {
  char path[kMaxPath];
  bool readOnly = false;
  if (LocateFile(name, path, &readOnly)) return path;
  return "the game's installed folder (not found)";
}

}  // namespace core

namespace plat {

BOOL PreparePlayerFile(LPCSTR name, LPCSTR templateName) {
  char relative[core::kMaxPath];
  if (!core::ToPosixPath(name, relative)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  home::SetPlayerFile(relative);
  // A portable folder is the player's as it stands: its file is made, empty, on first use.
  if (!home::CurrentLayout().installed) return TRUE;
  const std::string folder = home::PlayerFolder();
  char path[core::kMaxPath], templatePath[core::kMaxPath];
  bool readOnly = false;
  if (folder.empty() || !core::MakeFolders(folder) || !core::LocateFile(name, path, &readOnly) ||
      !core::LocateFile(templateName, templatePath, &readOnly)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (!core::Seed(path, templatePath)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

}  // namespace plat
