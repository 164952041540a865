// A fresh directory made current for one test, as the game's run directory is; removed after.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fixture {

// Creates a unique directory and makes it current for the object's lifetime, so relative paths in
// Write, Read and the code under test resolve there. The current directory belongs to the whole
// process, so nested instances must end in reverse order.
class TempCurrentDir {
 public:
  TempCurrentDir() {
    // mkdtemp overwrites the X characters in place, so this must be a writable array.
    char pattern[] = "/tmp/kobanza-core-XXXXXX";
    dir_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  ~TempCurrentDir() {
    // Leave the directory before removing it.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  TempCurrentDir(const TempCurrentDir&) = delete;
  TempCurrentDir& operator=(const TempCurrentDir&) = delete;

  static void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes when the statement ends, so the file is complete once Write
    // returns.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<std::uint8_t> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

}  // namespace fixture
