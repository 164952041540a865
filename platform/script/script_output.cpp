// Writers for shot and drawlog files.
#include "platform/script/script_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "platform/raster/bmp_encode.h"

namespace script {
namespace {

bool WriteAll(const std::string& path, const void* data, std::size_t size) {
  std::FILE* file = OpenOutput(path);
  if (file == nullptr) return false;
  bool ok = std::fwrite(data, 1, size, file) == size;
  // The close runs even after a short write, so the file is never leaked, and its result counts
  // too: buffered bytes may reach the disk, or fail to, only at that point.
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

struct FrameHash {
  std::uint32_t frame;
  int line;
  std::uint64_t hash;
};

struct FrameHashes {
  bool known = false;
  const char* path = nullptr;
  std::vector<FrameHash> frames;
};

FrameHashes hashes;

// The environment is read on the first call only and the answer kept, null included. An empty
// value counts as unset.
const char* HashPath() {
  if (!hashes.known) {
    const char* path = std::getenv("KOBANZA_FRAME_HASHES");
    hashes.path = path != nullptr && path[0] != '\0' ? path : nullptr;
    hashes.known = true;
  }
  return hashes.path;
}

// For a given h, two different v always give different results: the xor, the multiplication by an
// odd number and the shift-xor can each be undone. The shift brings high bits down, since a
// multiplication carries only upwards.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h = (h ^ v) * 0x9E3779B97F4A7C15u;
  return h ^ (h >> 29);
}

}  // namespace

std::FILE* OpenOutput(const std::string& path) {
  // A device is not even opened; a FIFO made meanwhile refuses a non-blocking open at once
  // without a reader (ENXIO), and with one is refused below.
  struct stat before;
  if (stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) return nullptr;
  // O_TRUNC is left out on purpose: the contents must survive until fstat has shown a regular
  // file, and ftruncate empties it then.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  struct stat info;
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  // Setting the flags to 0 drops O_NONBLOCK, which was needed only for the open; the access mode
  // is not changed by F_SETFL.
  if (!regular || ftruncate(fd, 0) != 0 || fcntl(fd, F_SETFL, 0) != 0) {
    close(fd);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "wb");
  // fdopen takes over the descriptor only when it succeeds.
  if (file == nullptr) close(fd);
  return file;
}

// Four independent lanes of two pixels each keep the multiplier busy.
std::uint64_t HashPixels(int width, int height, const std::uint32_t* pixels) {
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::uint64_t lane[4] = {1, 2, 3, 4};
  std::size_t i = 0;
  // With 10 pixels, one round takes pixels 0 to 7, two to a lane, and the loop below puts 8 and 9
  // into lane 0.
  for (; i + 8 <= count; i += 8) {
    for (int k = 0; k < 4; ++k) {
      lane[k] = Mix(lane[k], (std::uint64_t{pixels[i + 2 * k]} << 32) | pixels[i + 2 * k + 1]);
    }
  }
  for (; i < count; ++i) lane[0] = Mix(lane[0], pixels[i]);
  // The size is mixed in so that the same pixels as 2 by 3 and as 3 by 2 hash apart.
  std::uint64_t h = Mix(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height));
  for (std::uint64_t v : lane) h = Mix(h, v);
  return h;
}

void NoteFrameHash(std::uint32_t frame, int line, int width, int height,
                   const std::uint32_t* pixels) {
  if (HashPath() == nullptr) return;
  hashes.frames.push_back(FrameHash{frame, line, HashPixels(width, height, pixels)});
}

void WriteFrameHashes() {
  if (HashPath() == nullptr) return;
  std::FILE* file = OpenOutput(hashes.path);
  if (file == nullptr) return;
  // Hashes stay in memory until this call, in the order they were noted.
  for (std::size_t i = 0; i < hashes.frames.size(); ++i) {
    std::fprintf(file, "%" PRIu32 " %d %016" PRIx64 "\n", hashes.frames[i].frame,
                 hashes.frames[i].line, hashes.frames[i].hash);
  }
  std::fclose(file);
}

bool WriteBmp24(const std::string& path, int width, int height, const std::uint32_t* pixels) {
  const std::vector<std::uint8_t> bytes = raster::EncodeBmp24(width, height, pixels);
  // An empty encoding is a failure and returns before the path is opened, so a file already there
  // keeps its contents.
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
