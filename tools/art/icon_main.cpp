// kobanza-icons DIR: writes DIR/hicolor/NxN/apps/kobanza.png for each theme size and
// DIR/kobanza.ico for the Windows exe.
// kobanza-icons --source SIZE FILE: writes the icon at SIZE as a C++ source for the SDL
// window, which has no theme to look it up in before the game is installed.
#include <cstdio>
#include <cstdlib>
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

// The pixels as the SDL backend's kWindowIcon, RGBA bytes top row first.
std::vector<unsigned char> IconSource(int size) {
  const RgbaImage icon = DrawIcon(size);
  std::string text =
      "// Drawn by kobanza-icons at build time.\n"
      "#include \"platform/sdl/window_icon.h\"\n\n"
      "namespace sdl {\n\n"
      "const int kWindowIconSize = " +
      std::to_string(size) + ";\nconst unsigned char kWindowIcon[] = {";
  for (std::size_t i = 0; i < icon.rgba.size(); ++i) {
    text += (i % 16 == 0 ? "\n    " : " ") + std::to_string(icon.rgba[i]) + ",";
  }
  text += "\n};\n\n}  // namespace sdl\n";
  return std::vector<unsigned char>(text.begin(), text.end());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--source") {
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 256) {
      std::fprintf(stderr, "kobanza-icons: no icon of size %s\n", argv[2]);
      return 2;
    }
    return Write(argv[3], IconSource(size)) ? 0 : 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: kobanza-icons DIR | kobanza-icons --source SIZE FILE\n");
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
