// Writers for shot and drawlog files.
#include "platform/script/script_output.h"

#include <cstdio>

#include "platform/raster/bmp_encode.h"

namespace script {
namespace {

bool WriteAll(const std::string& path, const void* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(data, 1, size, file) == size;
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

}  // namespace

bool WriteBmp24(const std::string& path, int width, int height, const std::uint32_t* pixels) {
  const std::vector<std::uint8_t> bytes = core::EncodeBmp24(width, height, pixels);
  return !bytes.empty() && WriteAll(path, bytes.data(), bytes.size());
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return WriteAll(path, text.data(), text.size());
}

}  // namespace script
