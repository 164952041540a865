// kobanza-icons DIR: writes DIR/hicolor/NxN/apps/kobanza.png for each theme size and
// DIR/kobanza.ico for the Windows exe.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/art/bmp_file.h"
#include "tools/art/icon.h"
#include "tools/art/image_files.h"

namespace {

bool Write(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec || bytes.empty() || !WriteFileBytes(path.string(), bytes)) {
    std::fprintf(stderr, "kobanza-icons: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kobanza-icons DIR\n");
    return 2;
  }
  const std::filesystem::path dir(argv[1]);
  for (int size : kIconSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    if (!Write(dir / "hicolor" / folder / "apps" / "kobanza.png", EncodePng(DrawIcon(size)))) {
      return 1;
    }
  }
  std::vector<RgbaImage> images;
  for (int size : kIcoSizes) images.push_back(DrawIcon(size));
  return Write(dir / "kobanza.ico", EncodeIco(images)) ? 0 : 1;
}
