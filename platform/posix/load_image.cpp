// LoadImageA for bitmap files: the whole file is read once, decoded, and kept as a 32-bit
// bitmap named by its path as the game gave it. Every loaded bitmap counts against one
// budget, checked on the size the headers declare before anything is allocated.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/posix/paths.h"
#include "platform/raster/bmp_decode.h"
#include "platform/raster/objects.h"
#include "platform/raster/surface_limits.h"

namespace {

bool ReadAll(int fd, std::uint8_t* out, std::size_t size, std::size_t* done) {
  *done = 0;
  while (*done < size) {
    ssize_t got = read(fd, out + *done, size - *done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    *done += static_cast<std::size_t>(got);
  }
  return true;
}

// Opened without blocking, and only if it is a regular file: a FIFO or a device in a sheet's
// place loads as a missing sheet.
int OpenRegular(const char* path, std::int64_t* size) {
  struct stat info;
  if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  *size = info.st_size;
  return fd;
}

void ReportOverBudget(const char* name, std::int64_t width, std::int64_t height,
                      std::int64_t fileSize) {
  char line[core::kMaxPath + 200];
  std::snprintf(line, sizeof line,
                "kobanza: %s is not loaded: %lldx%lld pixels from %lld bytes would pass the "
                "%lld MiB all bitmaps may take\n",
                name, static_cast<long long>(width), static_cast<long long>(height),
                static_cast<long long>(fileSize),
                static_cast<long long>(core::kLoadedBitmapBudget >> 20));
  plat::OutputDebugStringA(line);
}

// Nearest-neighbour resampling, for a caller that asks for a size other than the file's.
std::vector<std::uint32_t> Resample(const core::DecodedImage& image, int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    int sy = static_cast<int>(std::int64_t{y} * image.height / height);
    for (int x = 0; x < width; ++x) {
      int sx = static_cast<int>(std::int64_t{x} * image.width / width);
      pixels[static_cast<std::size_t>(y) * width + x] =
          image.pixels[static_cast<std::size_t>(sy) * image.width + sx];
    }
  }
  return pixels;
}

// Reads and decodes the file at its own size, or resamples it to width x height when those
// are given. What the load holds at its peak (file, picture, resampled picture) must fit.
bool Load(int fd, std::int64_t fileSize, const char* name, int width, int height,
          std::vector<std::uint32_t>* pixels, int* w, int* h) {
  std::uint8_t head[core::kBmpHeadBytes];
  std::size_t headSize = 0;
  int fileWidth = 0, fileHeight = 0;
  if (!ReadAll(fd, head, sizeof head, &headSize) ||
      !core::DecodeBmpSize(head, headSize, &fileWidth, &fileHeight)) {
    return false;
  }
  *w = width > 0 ? width : fileWidth;
  *h = height > 0 ? height : fileHeight;
  if (!core::SurfaceSizeAllowed(*w, *h)) return false;
  std::int64_t peak = fileSize + std::int64_t{fileWidth} * fileHeight * 4;
  if (*w != fileWidth || *h != fileHeight) peak += std::int64_t{*w} * *h * 4;
  if (core::LoadedBitmapBytes() + peak > core::kLoadedBitmapBudget) {
    ReportOverBudget(name, fileWidth, fileHeight, fileSize);
    return false;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fileSize));
  std::size_t done = 0;
  if (lseek(fd, 0, SEEK_SET) != 0 || !ReadAll(fd, bytes.data(), bytes.size(), &done)) return false;
  core::DecodedImage image;
  // A file that shrank while read is decoded as it was read.
  if (!core::DecodeBmp(bytes.data(), done, &image)) return false;
  *pixels =
      *w == image.width && *h == image.height ? std::move(image.pixels) : Resample(image, *w, *h);
  return true;
}

}  // namespace

namespace plat {

HANDLE LoadImageA(HINSTANCE, LPCSTR name, UINT type, int width, int height, UINT flags) {
  // Without resources, only files can be loaded.
  if (type != IMAGE_BITMAP || (flags & LR_LOADFROMFILE) == 0) return nullptr;
  if (width < 0 || height < 0) return nullptr;
  char path[core::kMaxPath];
  if (!core::ToPosixPath(name, path)) return nullptr;
  std::int64_t fileSize = 0;
  int fd = OpenRegular(path, &fileSize);
  if (fd < 0) return nullptr;
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  bool loaded = Load(fd, fileSize, name, width, height, &pixels, &w, &h);
  close(fd);
  if (!loaded) return nullptr;

  auto* bitmap = new GdiObject{};
  core::InitBitmap(bitmap, 0, 0, 0, name);
  bitmap->width = w;
  bitmap->height = h;
  bitmap->pixels = std::move(pixels);
  bitmap->budgeted = std::int64_t{w} * h * 4;
  core::LoadedBitmapBytes() += bitmap->budgeted;
  core::RegisterObject(bitmap);
  return bitmap;
}

}  // namespace plat
