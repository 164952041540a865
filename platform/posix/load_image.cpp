// LoadImageA for bitmap files: the whole file is read once, decoded, and kept as a 32-bit
// bitmap named by its path as the game gave it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/posix/paths.h"
#include "platform/posix/posix.h"
#include "platform/raster/bmp_decode.h"
#include "platform/raster/objects.h"
#include "platform/raster/surface_limits.h"

namespace {

// The largest file a bitmap within the surface limits can need, with room for headers.
constexpr off_t kMaxBitmapFile = core::kMaxSurfacePixels * 4 + (1 << 16);

// False with the reason for the message.
bool ReadWholeFile(const char* path, std::vector<std::uint8_t>* out, const char** reason) {
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *reason = std::strerror(errno);
    return false;
  }
  struct stat info;
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!ok) *reason = "not a regular file";
  if (ok && info.st_size > kMaxBitmapFile) {
    ok = false;
    *reason = "too large for a sheet";
  }
  if (ok) {
    out->resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < out->size()) {
      ssize_t got = read(fd, out->data() + done, out->size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    out->resize(done);  // a file that shrank while read is decoded as it was read
  }
  close(fd);
  return ok;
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

// A missing sheet shows only as a missing picture; the player learns why on stderr.
void Complain(const char* name, const char* reason) {
  core::Diagnose("cannot load %s (%s); looked in %s", name, reason,
                 core::PlacesLookedIn(name).c_str());
}

}  // namespace

namespace plat {

HANDLE LoadImageA(HINSTANCE, LPCSTR name, UINT type, int width, int height, UINT flags) {
  // Without resources, only files can be loaded.
  if (type != IMAGE_BITMAP || (flags & LR_LOADFROMFILE) == 0) return nullptr;
  char path[core::kMaxPath];
  bool readOnly = false;
  if (!core::LocateFile(name, path, &readOnly)) {
    Complain(name, "no place to look for it");
    return nullptr;
  }
  std::vector<std::uint8_t> bytes;
  core::DecodedImage image;
  const char* reason = "not a bitmap this game can read";
  if (!ReadWholeFile(path, &bytes, &reason) ||
      !core::DecodeBmp(bytes.data(), bytes.size(), &image)) {
    Complain(name, reason);
    return nullptr;
  }
  if (width < 0 || height < 0) return nullptr;
  int w = width > 0 ? width : image.width;
  int h = height > 0 ? height : image.height;
  if (!core::SurfaceSizeAllowed(w, h)) return nullptr;

  auto* bitmap = new GdiObject{};
  core::InitBitmap(bitmap, 0, 0, 0, name);
  bitmap->width = w;
  bitmap->height = h;
  bitmap->pixels =
      w == image.width && h == image.height ? std::move(image.pixels) : Resample(image, w, h);
  core::RegisterObject(bitmap);
  return bitmap;
}

}  // namespace plat
