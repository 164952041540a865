// Preloaded into the game by the SDL benchmark: notes the time of every frame that reaches the
// screen (each SDL_UpdateWindowSurface call) and writes the times out when the process ends.
// The game binary itself stays exactly as shipped.
#include <dlfcn.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

struct SDL_Window;

namespace {

constexpr int kMaxPresents = 1 << 16;  // about 17 minutes at 62.5 frames a second

// When the frame was handed to SDL, when SDL returned (the X server has taken it), and the
// wall-clock time of the handover, to match the benchmark's phase marks.
struct Stamp {
  std::int64_t handedNs;
  std::int64_t returnedNs;
  std::int64_t realtimeNs;
};

Stamp stamps[kMaxPresents];
int stampCount = 0;

std::int64_t Now(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

using UpdateFn = int (*)(SDL_Window*);

UpdateFn RealUpdate() {
  static UpdateFn real = reinterpret_cast<UpdateFn>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface"));
  return real;
}

__attribute__((destructor)) void WriteStamps() {
  const char* path = std::getenv("KOBANZA_PRESENT_LOG");
  if (path == nullptr) return;
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) return;
  for (int i = 0; i < stampCount; ++i) {
    std::fprintf(out, "%lld %lld %lld\n", static_cast<long long>(stamps[i].handedNs),
                 static_cast<long long>(stamps[i].returnedNs),
                 static_cast<long long>(stamps[i].realtimeNs));
  }
  std::fclose(out);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int SDL_UpdateWindowSurface(SDL_Window* window) {
  UpdateFn real = RealUpdate();
  const std::int64_t handed = Now(CLOCK_MONOTONIC);
  const std::int64_t wall = Now(CLOCK_REALTIME);
  const int result = real != nullptr ? real(window) : -1;
  if (stampCount < kMaxPresents) stamps[stampCount++] = Stamp{handed, Now(CLOCK_MONOTONIC), wall};
  return result;
}
