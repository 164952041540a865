// One scratch folder a process, under /tmp.
#include "fuzz/scratch_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fuzz {

namespace fs = std::filesystem;

namespace {

char scratchPath[] = "/tmp/kobanza-fuzz-XXXXXX";

void RemoveScratch() {
  std::error_code ignored;
  fs::remove_all(scratchPath, ignored);
}

}  // namespace

ScratchFolder::ScratchFolder() {
  home_ = open(".", O_RDONLY | O_DIRECTORY);
  if (home_ < 0 || mkdtemp(scratchPath) == nullptr) std::abort();
  scratch_ = open(scratchPath, O_RDONLY | O_DIRECTORY);
  std::atexit(RemoveScratch);
}

const char* ScratchFolder::Path() const { return scratchPath; }

void ScratchFolder::Enter() const {
  if (fchdir(scratch_) != 0) std::abort();
}

void ScratchFolder::Leave() const {
  if (fchdir(home_) != 0) std::abort();
}

void ScratchFolder::Clear() const {
  for (const auto& entry : fs::directory_iterator(scratchPath)) {
    // A file made read-only is removed all the same; a link, such as one to /dev/null, is only
    // removed, never changed through.
    if (!entry.is_symlink()) chmod(entry.path().c_str(), 0755);
    fs::remove_all(entry.path());
  }
}

}  // namespace fuzz
