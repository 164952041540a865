// LoadImageA for bitmap files: the whole file is read once, decoded, and kept as a 32-bit
// bitmap named by its path as the game gave it. Every loaded bitmap counts against one
// budget, checked on the size the headers declare before anything is allocated.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/posix/paths.h"
#include "platform/posix/posix.h"
#include "platform/raster/bmp_decode.h"
#include "platform/raster/objects.h"
#include "platform/raster/surface_limits.h"

namespace {

constexpr const char* kNotABitmap = "not a bitmap this game can read";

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
// place loads as a missing sheet. -1 with the reason for the message.
int OpenRegular(const char* path, std::int64_t* size, const char** reason) {
  struct stat info;
  if (stat(path, &info) != 0) {
    *reason = std::strerror(errno);
    return -1;
  }
  int fd = S_ISREG(info.st_mode) ? open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY) : -1;
  if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    close(fd);
    fd = -1;
  }
  if (fd < 0) *reason = S_ISREG(info.st_mode) ? std::strerror(errno) : "not a regular file";
  *size = info.st_size;
  return fd;
}

// Nearest-neighbour resampling, for a caller that asks for a size other than the file's.
std::vector<std::uint32_t> Resample(const raster::DecodedImage& image, int width, int height) {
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
bool Load(int fd, std::int64_t fileSize, int width, int height, std::vector<std::uint32_t>* pixels,
          int* w, int* h, char* reason, std::size_t reasonSize) {
  std::uint8_t head[raster::kBmpHeadBytes];
  std::size_t headSize = 0;
  int fileWidth = 0, fileHeight = 0;
  std::snprintf(reason, reasonSize, "%s", kNotABitmap);
  if (!ReadAll(fd, head, sizeof head, &headSize) ||
      !raster::DecodeBmpSize(head, headSize, &fileWidth, &fileHeight)) {
    return false;
  }
  *w = width > 0 ? width : fileWidth;
  *h = height > 0 ? height : fileHeight;
  if (!raster::SurfaceSizeAllowed(*w, *h)) return false;
  std::int64_t peak = fileSize + std::int64_t{fileWidth} * fileHeight * 4;
  if (*w != fileWidth || *h != fileHeight) peak += std::int64_t{*w} * *h * 4;
  if (raster::LoadedBitmapBytes() + peak > raster::kLoadedBitmapBudget) {
    std::snprintf(reason, reasonSize,
                  "%dx%d pixels from %lld bytes would pass the %lld MiB all sheets may take",
                  fileWidth, fileHeight, static_cast<long long>(fileSize),
                  static_cast<long long>(raster::kLoadedBitmapBudget >> 20));
    return false;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fileSize));
  std::size_t done = 0;
  if (lseek(fd, 0, SEEK_SET) != 0 || !ReadAll(fd, bytes.data(), bytes.size(), &done)) return false;
  raster::DecodedImage image;
  // A file that shrank while read is decoded as it was read.
  if (!raster::DecodeBmp(bytes.data(), done, &image)) return false;
  *pixels =
      *w == image.width && *h == image.height ? std::move(image.pixels) : Resample(image, *w, *h);
  return true;
}

// A missing sheet shows only as a missing picture; the player learns why on stderr, the name
// written as this system writes paths.
void Complain(const char* name, const char* reason) {
  char shown[posix::kMaxPath];
  const std::string places = posix::PlacesLookedIn(name);
  posix::Diagnose("cannot load %s (%s); looked in %s", posix::ToPosixPath(name, shown) ? shown : "",
                  reason, places.c_str());
  posix::NoteLoadFailure(places + " (" + reason + ")");
}

}  // namespace

namespace plat {

HANDLE LoadImageA(HINSTANCE, LPCSTR name, UINT type, int width, int height, UINT flags) {
  // Without resources, only files can be loaded.
  if (type != IMAGE_BITMAP || (flags & LR_LOADFROMFILE) == 0) return nullptr;
  if (width < 0 || height < 0) return nullptr;
  char path[posix::kMaxPath];
  bool readOnly = false;
  if (!posix::LocateFile(name, path, &readOnly)) {
    Complain(name, "no place to look for it");
    return nullptr;
  }
  std::int64_t fileSize = 0;
  const char* openReason = "";
  int fd = OpenRegular(path, &fileSize, &openReason);
  if (fd < 0) {
    Complain(name, openReason);
    return nullptr;
  }
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  char reason[160];
  bool loaded = Load(fd, fileSize, width, height, &pixels, &w, &h, reason, sizeof reason);
  close(fd);
  if (!loaded) {
    Complain(name, reason);
    return nullptr;
  }

  auto* bitmap = new GdiObject{};
  raster::InitBitmap(bitmap, 0, 0, 0, name);
  bitmap->width = w;
  bitmap->height = h;
  bitmap->pixels = std::move(pixels);
  bitmap->budgeted = std::int64_t{w} * h * 4;
  raster::LoadedBitmapBytes() += bitmap->budgeted;
  raster::RegisterObject(bitmap);
  return bitmap;
}

}  // namespace plat
