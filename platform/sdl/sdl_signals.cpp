// Ending on request, and never hanging on the display. A watch thread takes SIGTERM, SIGINT and
// SIGHUP, which every other thread keeps blocked, for the whole run: before the window exists
// a signal ends the process at once; afterwards it asks the game to end as the close box does,
// and ends the process itself if the game has not gone a second later (once no save is under
// way). The watch also gives up on a display that stops answering: SDL_Init, or any call into
// the display, that takes longer than a few seconds ends the process with one line, exit code 1.
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/posix/posix.h"
#include "platform/sdl/sdl_backend.h"

namespace {

// Long enough for a slow remote display, short enough that a player is not left waiting.
constexpr int kDisplaySeconds = 5;
// How long the game has to end once a signal asked it to.
constexpr long kEndNs = 1000000000;
// A second signal sooner than this after the first is an echo of it.
constexpr long kEchoNs = 100000000;
// EndStartWatch wakes the watch with it; it is blocked everywhere, like the stop signals.
const int kWakeSignal = SIGUSR2;
// Without the alarm, how long the watch sleeps between looks at a display call under way.
constexpr long kLookNs = 2500000000;
// A display call's alarm: each call sets it to go off kDisplaySeconds later, so the watch wakes
// only for a call that may have stuck, never while the game rests. Blocked everywhere too; a
// real-time one, which no program the game starts is likely to want.
const int kAlarmSignal = SIGRTMIN + 1;

std::atomic<bool> started{false};
// When the main thread went into a call on the display (MonotonicNs); 0 while in none.
std::atomic<Uint64> displaySince{0};
pthread_t watch;
sigset_t stopSignals;
sigset_t watched;  // the stop signals, the wake and the alarm
timer_t displayAlarm;
bool alarmMade = false;

timespec AsTimespec(long ns) { return timespec{ns / 1000000000, ns % 1000000000}; }

const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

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

// A save under way finishes first: the ranking and its lock are closed before the end. A file
// held open by a game stuck on the display is given two seconds, not for ever.
[[noreturn]] void EndNow(int code) {
  const timespec pause = AsTimespec(5000000);
  for (int waited = 0; posix::WritesOpen() > 0 && waited < 400; ++waited) {
    nanosleep(&pause, nullptr);
  }
  _exit(code);
}

[[noreturn]] void GiveUpOnDisplay(const char* when) {
  std::fprintf(stderr,
               "kobanza: the display does not answer (DISPLAY=%s, WAYLAND_DISPLAY=%s); "
               "gave up %s after %d seconds\n",
               Env("DISPLAY"), Env("WAYLAND_DISPLAY"), when, kDisplaySeconds);
  EndNow(1);
}

// The first signal to come, or 0 once timeoutNs has passed; a negative timeout waits for ever.
int WaitForSignal(long timeoutNs) {
  const timespec timeout = AsTimespec(timeoutNs);
  for (;;) {
    const int signal = sigtimedwait(&watched, nullptr, timeoutNs < 0 ? nullptr : &timeout);
    if (signal >= 0) return signal;
    if (errno == EAGAIN) return 0;
  }
}

void WatchTheStart() {
  const Uint64 deadline = sdl::MonotonicNs() + Uint64{kDisplaySeconds} * 1000000000u;
  while (!started.load()) {
    const Uint64 now = sdl::MonotonicNs();
    if (now >= deadline) GiveUpOnDisplay("on the start");
    const int signal = WaitForSignal(static_cast<long>(deadline - now));
    if (signal == kAlarmSignal) continue;
    if (signal > 0 && signal != kWakeSignal && !started.load()) EndBySignal(signal);
    if (signal > 0 && signal != kWakeSignal) {
      // Came just as SDL_Init returned: handled as during the run.
      sdl::RequestStop();
      break;
    }
  }
}

// The next stop signal within timeoutNs, or 0. One that follows the first within kEchoNs is
// the same request delivered twice (timeout(1) and a shell's job control send one to the
// process and one to its group), not a player asking again.
int WaitForAnotherStop(long timeoutNs) {
  const Uint64 start = sdl::MonotonicNs();
  for (;;) {
    const Uint64 waited = sdl::MonotonicNs() - start;
    if (waited >= static_cast<Uint64>(timeoutNs)) return 0;
    const int signal = WaitForSignal(timeoutNs - static_cast<long>(waited));
    if (signal == 0) return 0;
    if (signal != kWakeSignal && signal != kAlarmSignal &&
        sdl::MonotonicNs() - start >= static_cast<Uint64>(kEchoNs)) {
      return signal;
    }
  }
}

// The game was asked to end: as the close box, then at most a second's grace. A second signal
// ends it at once.
[[noreturn]] void EndOnRequest(int signal) {
  sdl::RequestStop();
  WaitForAnotherStop(kEndNs);
  std::fprintf(stderr, "kobanza: ended by signal %d before the game could end itself\n", signal);
  EndNow(128 + signal);
}

void* Watch(void*) {
  WatchTheStart();
  for (;;) {
    const int signal = WaitForSignal(alarmMade ? -1 : kLookNs);
    if (signal > 0 && signal != kAlarmSignal && signal != kWakeSignal) EndOnRequest(signal);
    // A later call may have set the alarm again since this one went off: only a call under way
    // for the whole time gives up.
    const Uint64 since = displaySince.load();
    if (since != 0 && sdl::MonotonicNs() - since >= Uint64{kDisplaySeconds} * 1000000000u) {
      GiveUpOnDisplay("on a call");
    }
  }
}

}  // namespace

namespace sdl {

void WatchStart() {
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGHUP);
  watched = stopSignals;
  sigaddset(&watched, kWakeSignal);
  sigaddset(&watched, kAlarmSignal);
  // Blocked here, and so in every thread SDL starts: the signals reach only the watch.
  pthread_sigmask(SIG_BLOCK, &watched, nullptr);
  sigevent alarmEvent = {};
  alarmEvent.sigev_notify = SIGEV_SIGNAL;
  alarmEvent.sigev_signo = kAlarmSignal;
  alarmMade = timer_create(CLOCK_MONOTONIC, &alarmEvent, &displayAlarm) == 0;
  pthread_create(&watch, nullptr, Watch, nullptr);
  pthread_detach(watch);
}

void EndStartWatch() {
  started.store(true);
  pthread_kill(watch, kWakeSignal);
}

DisplayCall::DisplayCall() : outermost(displaySince.load() == 0) {
  if (!outermost) return;
  displaySince.store(MonotonicNs());
  // Set again by every call and never cleared: once the game rests it goes off once, finds no
  // call under way, and the watch sleeps on.
  const itimerspec due = {{0, 0}, {kDisplaySeconds, 0}};
  if (alarmMade) timer_settime(displayAlarm, 0, &due, nullptr);
}

DisplayCall::~DisplayCall() {
  if (outermost) displaySince.store(0);
}

}  // namespace sdl
