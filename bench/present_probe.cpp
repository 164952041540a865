// Preloaded into the game by the SDL benchmark, which keeps the game binary exactly as shipped.
// It notes, with their times, and writes out when the process ends:
//   - every frame that reaches the screen (SDL_UpdateWindowSurface or ...Rects, or the game's
//     own XPutImage on X11) and its pixels;
//   - every frame tick: the input poll reads the keyboard state seven times in a burst;
//   - the window shown (mapped);
//   - every allocation made on behalf of the game binary (the game, the core and the backend,
//     which are linked into it), told apart from those SDL and X11 make for themselves.
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <time.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

struct SDL_Window;
struct SDL_Rect {
  int x, y, w, h;
};

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* old, std::size_t size);

namespace {

constexpr int kMaxStamps = 1 << 17;  // about 35 minutes of frames at 62.5 a second

enum StampKind { kPresent = 'p', kTick = 't', kAlloc = 'a', kShown = 'm' };

// Monotonic ns for intervals, wall-clock ns to match the benchmark's phase marks, and for a
// present the pixels it covered.
struct Stamp {
  char kind;
  std::int64_t monoNs;
  std::int64_t wallNs;
  std::int64_t pixels;
};

Stamp stamps[kMaxStamps];
std::atomic<int> stampCount{0};

std::int64_t Now(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void Note(char kind, std::int64_t pixels) {
  const int i = stampCount.fetch_add(1);
  if (i >= kMaxStamps) return;
  stamps[i] = Stamp{kind, Now(CLOCK_MONOTONIC), Now(CLOCK_REALTIME), pixels};
}

// Address ranges of the loaded objects whose frames an allocation's stack passes through on the
// way to whoever asked: the C and C++ runtimes and this probe. The game binary is the first
// object dl_iterate_phdr reports.
constexpr int kMaxRanges = 32;
struct Range {
  std::uintptr_t begin, end;
  bool ours;     // the game binary
  bool runtime;  // libc, libstdc++, libgcc, this probe: look further out
};
Range ranges[kMaxRanges];
int rangeCount = 0;
bool rangesReady = false;
__attribute__((tls_model("initial-exec"))) thread_local bool inside = false;

bool Contains(const char* haystack, const char* needle) {
  for (; *haystack != '\0'; ++haystack) {
    const char* h = haystack;
    const char* n = needle;
    while (*n != '\0' && *h == *n) ++h, ++n;
    if (*n == '\0') return true;
  }
  return false;
}

int AddRanges(dl_phdr_info* info, std::size_t, void* data) {
  int& index = *static_cast<int*>(data);
  const char* name = info->dlpi_name != nullptr ? info->dlpi_name : "";
  const bool ours = index++ == 0;
  const bool runtime = Contains(name, "libc.so") || Contains(name, "libstdc++") ||
                       Contains(name, "libgcc_s") || Contains(name, "present_probe");
  for (int i = 0; i < info->dlpi_phnum && rangeCount < kMaxRanges; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD || (ph.p_flags & PF_X) == 0) continue;
    const std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
    ranges[rangeCount++] = Range{begin, begin + ph.p_memsz, ours, runtime};
  }
  return 0;
}

const Range* RangeOf(void* address) {
  const auto a = reinterpret_cast<std::uintptr_t>(address);
  for (int i = 0; i < rangeCount; ++i) {
    if (a >= ranges[i].begin && a < ranges[i].end) return &ranges[i];
  }
  return nullptr;
}

// True when the innermost frame outside the runtimes belongs to the game binary.
bool AskedByGame() {
  void* frames[16];
  const int depth = backtrace(frames, 16);
  for (int i = 0; i < depth; ++i) {
    const Range* range = RangeOf(frames[i]);
    if (range == nullptr) return false;
    if (range->runtime) continue;
    return range->ours;
  }
  return false;
}

// Counting starts with the first presented frame, so start-up runs at its own speed.
std::atomic<bool> presented{false};

void Count() {
  if (!rangesReady || inside || !presented.load(std::memory_order_relaxed)) return;
  inside = true;
  if (AskedByGame()) Note(kAlloc, 0);
  inside = false;
}

__attribute__((constructor)) void Start() {
  void* warm[2];
  backtrace(warm, 2);  // loads the unwinder now, not inside the first counted allocation
  int index = 0;
  dl_iterate_phdr(AddRanges, &index);
  rangesReady = true;
}

__attribute__((destructor)) void WriteStamps() {
  rangesReady = false;
  const char* path = std::getenv("KOBANZA_PRESENT_LOG");
  if (path == nullptr) return;
  std::FILE* out = std::fopen(path, "w");
  if (out == nullptr) return;
  const int count = stampCount.load() < kMaxStamps ? stampCount.load() : kMaxStamps;
  for (int i = 0; i < count; ++i) {
    std::fprintf(out, "%c %lld %lld %lld\n", stamps[i].kind,
                 static_cast<long long>(stamps[i].monoNs), static_cast<long long>(stamps[i].wallNs),
                 static_cast<long long>(stamps[i].pixels));
  }
  std::fclose(out);
}

template <typename Fn>
Fn Real(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* malloc(std::size_t size) {
  Count();
  return __libc_malloc(size);
}

__attribute__((visibility("default"))) void* calloc(std::size_t count, std::size_t size) {
  Count();
  return __libc_calloc(count, size);
}

__attribute__((visibility("default"))) void* realloc(void* old, std::size_t size) {
  Count();
  return __libc_realloc(old, size);
}

__attribute__((visibility("default"))) int SDL_UpdateWindowSurface(SDL_Window* window) {
  using Fn = int (*)(SDL_Window*);
  static Fn real = Real<Fn>("SDL_UpdateWindowSurface");
  Note(kPresent, -1);  // the whole window
  presented = true;
  return real != nullptr ? real(window) : -1;
}

__attribute__((visibility("default"))) int SDL_UpdateWindowSurfaceRects(SDL_Window* window,
                                                                        const SDL_Rect* rects,
                                                                        int count) {
  using Fn = int (*)(SDL_Window*, const SDL_Rect*, int);
  static Fn real = Real<Fn>("SDL_UpdateWindowSurfaceRects");
  std::int64_t pixels = 0;
  for (int i = 0; i < count; ++i) pixels += std::int64_t{rects[i].w} * rects[i].h;
  Note(kPresent, pixels);
  presented = true;
  return real != nullptr ? real(window, rects, count) : -1;
}

// The game puts small changes on an X11 display itself. SDL reaches Xlib through pointers of
// its own, which this does not see.
__attribute__((visibility("default"))) int XPutImage(void* display, unsigned long drawable,
                                                     void* gc, void* image, int srcX, int srcY,
                                                     int x, int y, unsigned w, unsigned h) {
  using Fn = int (*)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned);
  static Fn real = Real<Fn>("XPutImage");
  Note(kPresent, std::int64_t{w} * h);
  presented = true;
  return real != nullptr ? real(display, drawable, gc, image, srcX, srcY, x, y, w, h) : 0;
}

// The window shown: SDL returns once the window manager has mapped it.
__attribute__((visibility("default"))) void SDL_ShowWindow(SDL_Window* window) {
  using Fn = void (*)(SDL_Window*);
  static Fn real = Real<Fn>("SDL_ShowWindow");
  if (real != nullptr) real(window);
  Note(kShown, 0);
}

// A burst of reads 4 ms or more after the last one is a new frame's input poll.
__attribute__((visibility("default"))) const std::uint8_t* SDL_GetKeyboardState(int* count) {
  using Fn = const std::uint8_t* (*)(int*);
  static Fn real = Real<Fn>("SDL_GetKeyboardState");
  static std::int64_t last = 0;
  const std::int64_t now = Now(CLOCK_MONOTONIC);
  if (now - last >= 4000000) Note(kTick, 0);
  last = now;
  return real != nullptr ? real(count) : nullptr;
}

}  // extern "C"
