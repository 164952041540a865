// Ending on request: SIGHUP passed on as SIGTERM, which SDL turns into SDL_QUIT, and the watch
// over SDL_Init, where a display that never answers would otherwise hold the game for ever.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/sdl/sdl_backend.h"

namespace {

// Long enough for a slow remote display, short enough that a player is not left waiting.
constexpr int kStartSeconds = 5;

std::atomic<bool> started{false};
std::thread watch;
sigset_t stopSignals;

void OnHangUp(int) { kill(getpid(), SIGTERM); }

// Nothing is open or half written before the window exists: a signal ends the process as
// its default action would.
[[noreturn]] void EndBySignal(int signal) {
  struct sigaction plain = {};
  plain.sa_handler = SIG_DFL;
  sigaction(signal, &plain, nullptr);
  pthread_sigmask(SIG_UNBLOCK, &stopSignals, nullptr);
  raise(signal);
  _exit(128 + signal);
}

void Watch() {
  const timespec slice = {0, 100000000};
  for (int tenths = 0; tenths < kStartSeconds * 10; ++tenths) {
    const int signal = sigtimedwait(&stopSignals, nullptr, &slice);
    if (started.load()) return;
    if (signal > 0) EndBySignal(signal);
  }
  if (started.load()) return;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::fprintf(stderr,
               "kobanza: the display does not answer (DISPLAY=%s, WAYLAND_DISPLAY=%s); "
               "gave up after %d seconds\n",
               display != nullptr ? display : "", wayland != nullptr ? wayland : "", kStartSeconds);
  _exit(1);
}

}  // namespace

namespace sdl {

void WatchStart() {
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGHUP);
  // Blocked here, and so in every thread SDL starts, the signals reach only the watch.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  watch = std::thread(Watch);
}

// A signal that came after the watch stopped looking is still pending, and reaches its
// handler once unblocked: SDL's, installed by SDL_Init, or ours for SIGHUP.
void EndStartWatch() {
  started.store(true);
  watch.join();
  struct sigaction hangUp = {};
  hangUp.sa_handler = OnHangUp;
  sigemptyset(&hangUp.sa_mask);
  sigaction(SIGHUP, &hangUp, nullptr);
  pthread_sigmask(SIG_UNBLOCK, &stopSignals, nullptr);
}

}  // namespace sdl
