// find_picture HAYSTACK.ppm NEEDLE.ppm: prints "X Y", the first place where the needle appears
// pixel for pixel in the haystack (binary PPMs, as ImageMagick writes them), or exits 1.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

bool ReadPpm(const char* path, Image* image) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  if (!(in >> magic >> image->width >> image->height >> maximum) || magic != "P6" ||
      maximum != 255 || image->width <= 0 || image->height <= 0) {
    return false;
  }
  in.get();  // the one blank after the header
  image->rgb.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return image->rgb.size() >= static_cast<std::size_t>(image->width) * image->height * 3;
}

bool MatchesAt(const Image& hay, const Image& needle, int x, int y) {
  const std::size_t rowBytes = static_cast<std::size_t>(needle.width) * 3;
  for (int row = 0; row < needle.height; ++row) {
    const unsigned char* a =
        hay.rgb.data() + (static_cast<std::size_t>(y + row) * hay.width + x) * 3;
    if (std::memcmp(a, needle.rgb.data() + row * rowBytes, rowBytes) != 0) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Image hay, needle;
  if (argc != 3 || !ReadPpm(argv[1], &hay) || !ReadPpm(argv[2], &needle)) {
    std::fprintf(stderr, "usage: find_picture HAYSTACK.ppm NEEDLE.ppm (binary PPMs)\n");
    return 2;
  }
  for (int y = 0; y + needle.height <= hay.height; ++y) {
    for (int x = 0; x + needle.width <= hay.width; ++x) {
      if (MatchesAt(hay, needle, x, y)) {
        std::printf("%d %d\n", x, y);
        return 0;
      }
    }
  }
  return 1;
}
