// CreateThread and auto-reset events over POSIX threads, for the hint's worker. The game makes
// one thread and one event and keeps them for the whole run, so each comes from a small
// fixed pool and is never freed. A thread's priority is its nice value, which Linux keeps per
// thread; it is lowered only where the process may raise it back.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"

namespace {

constexpr int kMaxThreads = 4;
constexpr int kMaxEvents = 4;

struct Thread {
  pthread_t id;
  plat::LPTHREAD_START_ROUTINE start;
  void* parameter;
  pthread_mutex_t lock;
  pthread_cond_t ended;  // also when the thread has started
  bool started;
  bool done;
  pid_t kernelId;
  int baseNice;  // the nice value it started with, which its priority is counted from
};

struct Event {
  pthread_mutex_t lock;
  pthread_cond_t changed;
  bool signalled;
};

struct Pools {
  pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
  Thread threads[kMaxThreads];
  int threadCount = 0;
  Event events[kMaxEvents];
  int eventCount = 0;
};

Pools pools;

void* RunThread(void* raw) {
  Thread* thread = static_cast<Thread*>(raw);
  pthread_mutex_lock(&thread->lock);
  thread->kernelId = gettid();
  errno = 0;
  thread->baseNice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread->kernelId));
  if (errno != 0) thread->baseNice = 0;
  thread->started = true;
  pthread_cond_broadcast(&thread->ended);
  pthread_mutex_unlock(&thread->lock);
  thread->start(thread->parameter);
  pthread_mutex_lock(&thread->lock);
  thread->done = true;
  pthread_cond_broadcast(&thread->ended);
  pthread_mutex_unlock(&thread->lock);
  return nullptr;
}

template <class T, int N>
T* Find(T (&pool)[N], int count, plat::HANDLE handle) {
  for (int i = 0; i < count; ++i) {
    if (handle == &pool[i]) return &pool[i];
  }
  return nullptr;
}

// The deadline `milliseconds` from now on the condition variables' clock.
timespec Deadline(plat::DWORD milliseconds) {
  timespec at;
  clock_gettime(CLOCK_REALTIME, &at);
  at.tv_sec += milliseconds / 1000;
  at.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
  if (at.tv_nsec >= 1000000000L) {
    at.tv_sec += 1;
    at.tv_nsec -= 1000000000L;
  }
  return at;
}

// True where this process may set a thread's nice value back down to `nice`: root may, anyone
// else within RLIMIT_NICE (20 less the limit, most often 0: no raise at all).
bool MayRaiseTo(int nice) {
  if (geteuid() == 0) return true;
  rlimit limit;
  if (getrlimit(RLIMIT_NICE, &limit) != 0) return false;
  return limit.rlim_cur == RLIM_INFINITY || 20 - static_cast<int>(limit.rlim_cur) <= nice;
}

// Waits on `changed` until *ready; false on the timeout.
bool WaitUntil(pthread_mutex_t* lock, pthread_cond_t* changed, const bool* ready,
               plat::DWORD milliseconds) {
  const timespec deadline = Deadline(milliseconds);
  while (!*ready) {
    if (milliseconds == plat::INFINITE) {
      pthread_cond_wait(changed, lock);
    } else if (milliseconds == 0 || pthread_cond_timedwait(changed, lock, &deadline) == ETIMEDOUT) {
      return *ready;
    }
  }
  return true;
}

}  // namespace

namespace plat {

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, std::size_t, LPTHREAD_START_ROUTINE start,
                    void* parameter, DWORD, DWORD* threadId) {
  pthread_mutex_lock(&pools.lock);
  Thread* thread = pools.threadCount < kMaxThreads ? &pools.threads[pools.threadCount] : nullptr;
  if (thread != nullptr) {
    thread->start = start;
    thread->parameter = parameter;
    thread->started = false;
    thread->done = false;
    pthread_mutex_init(&thread->lock, nullptr);
    pthread_cond_init(&thread->ended, nullptr);
    // The worker takes no signal: they stay with the threads that handle them.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    const bool created = pthread_create(&thread->id, nullptr, RunThread, thread) == 0;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (created) {
      pthread_detach(thread->id);
      pools.threadCount += 1;
      if (threadId != nullptr) *threadId = static_cast<DWORD>(pools.threadCount);
      // Its kernel id is known once it runs, so a priority set right away reaches it.
      pthread_mutex_lock(&thread->lock);
      while (!thread->started) pthread_cond_wait(&thread->ended, &thread->lock);
      pthread_mutex_unlock(&thread->lock);
    } else {
      thread = nullptr;
    }
  }
  pthread_mutex_unlock(&pools.lock);
  return thread;
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL, BOOL initialState, LPCSTR) {
  // Only the auto-reset kind, which is all the game asks for.
  pthread_mutex_lock(&pools.lock);
  Event* event = pools.eventCount < kMaxEvents ? &pools.events[pools.eventCount++] : nullptr;
  if (event != nullptr) {
    pthread_mutex_init(&event->lock, nullptr);
    pthread_cond_init(&event->changed, nullptr);
    event->signalled = initialState != FALSE;
  }
  pthread_mutex_unlock(&pools.lock);
  return event;
}

BOOL SetEvent(HANDLE handle) {
  pthread_mutex_lock(&pools.lock);
  Event* event = Find(pools.events, pools.eventCount, handle);
  pthread_mutex_unlock(&pools.lock);
  if (event == nullptr) return FALSE;
  pthread_mutex_lock(&event->lock);
  event->signalled = true;
  pthread_cond_signal(&event->changed);
  pthread_mutex_unlock(&event->lock);
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  pthread_mutex_lock(&pools.lock);
  Event* event = Find(pools.events, pools.eventCount, handle);
  Thread* thread = Find(pools.threads, pools.threadCount, handle);
  pthread_mutex_unlock(&pools.lock);
  if (event != nullptr) {
    pthread_mutex_lock(&event->lock);
    const bool signalled =
        WaitUntil(&event->lock, &event->changed, &event->signalled, milliseconds);
    if (signalled) event->signalled = false;
    pthread_mutex_unlock(&event->lock);
    return signalled ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
  }
  if (thread != nullptr) {
    pthread_mutex_lock(&thread->lock);
    const bool done = WaitUntil(&thread->lock, &thread->ended, &thread->done, milliseconds);
    pthread_mutex_unlock(&thread->lock);
    return done ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
  }
  return WAIT_FAILED;
}

BOOL SetThreadPriority(HANDLE handle, int priority) {
  pthread_mutex_lock(&pools.lock);
  Thread* thread = Find(pools.threads, pools.threadCount, handle);
  pthread_mutex_unlock(&pools.lock);
  if (thread == nullptr) return FALSE;
  // Five nice values a step: the lowest, ten, leaves the thread about a tenth of a processor
  // that a thread of normal priority wants too.
  int nice = thread->baseNice - 5 * priority;
  if (nice > 19) nice = 19;
  if (nice < -20) nice = -20;
  // A thread is lowered only where it can be raised back: the hint the player waits for would
  // otherwise stay at the lowest priority.
  if (nice > thread->baseNice && !MayRaiseTo(thread->baseNice)) return FALSE;
  return setpriority(PRIO_PROCESS, static_cast<id_t>(thread->kernelId), nice) == 0 ? TRUE : FALSE;
}

}  // namespace plat
