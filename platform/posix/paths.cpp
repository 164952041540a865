// Where the game's files live on POSIX: backslash to slash, the choice of rule from the
// executable's folder, and the one preparation of the player's folder at start-up.
#include "platform/posix/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/platform.h"
#include "platform/posix/posix.h"

namespace posix {

namespace {

// Room beside the player's folder for its file and the names of its temporaries.
constexpr std::size_t kRoomForFiles = 40;
constexpr std::size_t kLongestName = 255;
constexpr time_t kStaleSeedSeconds = 5 * 60;
// The ranking's format, which this layer otherwise knows nothing of: five 24-byte records.
constexpr std::size_t kSeedRecordSize = 24;
constexpr std::size_t kSeedSize = 5 * kSeedRecordSize;

// mkdir -p, private to the player as the rest of ~/.local/share is. The whole path is checked
// before anything is made, so a path that cannot be had leaves no folders behind; the error
// says why: a file in the way, a loop of links, no rights, a name too long.
plat::DWORD MakeFolders(const std::string& dir) {
  if (dir.size() + kRoomForFiles >= kMaxPath) return plat::ERROR_FILENAME_EXCED_RANGE;
  std::size_t start = 1;
  for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
    const std::size_t end = slash == std::string::npos ? dir.size() : slash;
    if (end - start > kLongestName) return plat::ERROR_FILENAME_EXCED_RANGE;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::size_t missing = std::string::npos;
  for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
    const std::string part = dir.substr(0, slash);
    struct stat info;
    if (stat(part.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) return plat::ERROR_DIRECTORY;
    } else if (errno == ENOENT) {
      missing = part.size();
      break;
    } else {
      return ErrorFromErrno(errno);
    }
    if (slash == std::string::npos) return 0;
  }
  const std::size_t parentEnd = dir.rfind('/', missing - 1);
  const std::string parent = parentEnd == 0 ? "/" : dir.substr(0, parentEnd);
  if (access(parent.c_str(), W_OK | X_OK) != 0) return ErrorFromErrno(errno);
  for (std::size_t slash = dir.find('/', missing);; slash = dir.find('/', slash + 1)) {
    const std::string part = dir.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return ErrorFromErrno(errno);
    if (slash == std::string::npos) break;
  }
  struct stat info;
  if (stat(dir.c_str(), &info) != 0) return ErrorFromErrno(errno);
  return S_ISDIR(info.st_mode) ? 0 : plat::ERROR_DIRECTORY;
}

// Looked at before it is opened, so a FIFO never blocks the start and a device is never woken;
// an empty template would seed an empty ranking, and is refused like a missing one.
plat::DWORD ReadTemplate(const char* path, char* bytes, std::size_t capacity, std::size_t* size) {
  struct stat info;
  if (stat(path, &info) != 0) return ErrorFromErrno(errno);
  if (!S_ISREG(info.st_mode)) return plat::ERROR_BAD_FILE_TYPE;
  if (static_cast<std::size_t>(info.st_size) > capacity) return plat::ERROR_FILE_TOO_LARGE;
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return ErrorFromErrno(errno);
  // Swapped for something else since the look: the same checks on what was opened.
  plat::DWORD error = 0;
  if (fstat(fd, &info) != 0) error = ErrorFromErrno(errno);
  if (error == 0 && !S_ISREG(info.st_mode)) error = plat::ERROR_BAD_FILE_TYPE;
  if (error == 0 && static_cast<std::size_t>(info.st_size) > capacity) {
    error = plat::ERROR_FILE_TOO_LARGE;
  }
  *size = 0;
  while (error == 0 && *size < capacity) {
    const ssize_t got = read(fd, bytes + *size, capacity - *size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = ErrorFromErrno(errno);
    if (got <= 0) break;
    *size += static_cast<std::size_t>(got);
  }
  close(fd);
  if (error == 0 && *size == 0) error = plat::ERROR_HANDLE_EOF;
  return error;
}

plat::DWORD WriteAll(int fd, const char* bytes, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t put = write(fd, bytes + done, size - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return ErrorFromErrno(errno);
    if (put == 0) return plat::ERROR_DISK_FULL;
    done += static_cast<std::size_t>(put);
  }
  return 0;
}

// Seeds a kill interrupted before the link left their temporary file behind; once it is a few
// minutes old no start still running can own it.
void RemoveStaleSeeds(const char* path) {
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return;
  const std::string folder(path, slash);
  const std::string prefix = std::string(slash + 1) + ".seed-";
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return;
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(listing)) {
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0) continue;
    const std::string stale = folder + "/" + entry->d_name;
    struct stat info;
    if (lstat(stale.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        now - info.st_mtime > kStaleSeedSeconds) {
      unlink(stale.c_str());
    }
  }
  closedir(listing);
}

// A player without the file starts from the installed template. The copy is complete on disk
// before it takes the name, and a link never replaces a file that appeared meanwhile; a seed
// that fails leaves no file, so the next start tries again instead of finding an empty one.
plat::DWORD Seed(const char* path, const char* templatePath) {
  RemoveStaleSeeds(path);
  struct stat info;
  if (lstat(path, &info) == 0) return 0;
  if (errno != ENOENT) return ErrorFromErrno(errno);
  char bytes[4096];
  std::size_t size = 0;
  if (plat::DWORD error = ReadTemplate(templatePath, bytes, sizeof bytes, &size)) return error;
  // Always a whole table: the template's whole records, and empty places for those it lacks,
  // so a short template never seeds a short ranking.
  char seeded[kSeedSize] = {};
  const std::size_t whole = std::min(size, sizeof seeded) / kSeedRecordSize * kSeedRecordSize;
  std::memcpy(seeded, bytes, whole);
  char temporary[kMaxPath];
  if (std::strlen(path) + 14 >= kMaxPath) return plat::ERROR_FILENAME_EXCED_RANGE;
  std::strcpy(temporary, path);
  std::strcat(temporary, ".seed-XXXXXX");
  const int fd = mkostemp(temporary, O_CLOEXEC);
  if (fd < 0) return ErrorFromErrno(errno);
  plat::DWORD error = fchmod(fd, 0644) == 0 ? 0 : ErrorFromErrno(errno);
  if (error == 0) error = WriteAll(fd, seeded, sizeof seeded);
  if (error == 0 && fsync(fd) != 0) error = ErrorFromErrno(errno);
  close(fd);
  if (error == 0 && link(temporary, path) != 0 && errno != EEXIST) error = ErrorFromErrno(errno);
  unlink(temporary);
  return error;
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

home::FileRule ChooseFileRule(const std::string& exeFolder, const char* dataFromExe) {
  home::FileRule rule;
  if (!exeFolder.empty() && IsRegularFile(exeFolder + "/" + home::kPortableMarker)) {
    rule.dataDir = exeFolder;
    return rule;
  }
  rule.installed = true;
  if (!exeFolder.empty()) {
    std::filesystem::path data = std::filesystem::path(exeFolder) / dataFromExe;
    rule.dataDir = data.lexically_normal().string();
    if (rule.dataDir.size() > 1 && rule.dataDir.back() == '/') rule.dataDir.pop_back();
  }
  rule.playerDir = PlayerDataFolder();
  return rule;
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

}  // namespace posix

namespace plat {

BOOL PreparePlayerFile(LPCSTR name, LPCSTR templateName) {
  char relative[posix::kMaxPath];
  if (!posix::ToPosixPath(name, relative)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  home::SetPlayerFile(relative);
  // A portable folder is the player's as it stands: its file is made, empty, on first use.
  if (!home::CurrentFileRule().installed) return TRUE;
  const std::string folder = home::PlayerFolder();
  if (folder.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (const DWORD error = posix::MakeFolders(folder)) {
    SetLastError(error);
    return FALSE;
  }
  char path[posix::kMaxPath], templatePath[posix::kMaxPath];
  bool readOnly = false;
  if (!posix::LocateFile(name, path, &readOnly) ||
      !posix::LocateFile(templateName, templatePath, &readOnly)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (const DWORD error = posix::Seed(path, templatePath)) {
    SetLastError(error);
    return FALSE;
  }
  return TRUE;
}

}  // namespace plat
