// The SDL backend's worker thread and auto-reset events, over POSIX threads: what the hint's
// worker relies on (a thread that runs and can be waited for, an event that wakes one wait and
// resets, waits that time out, a lower priority for the worker alone).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "platform/platform.h"

namespace {

std::atomic<int> runs{0};

plat::DWORD Count(void* parameter) {
  auto* event = static_cast<plat::HANDLE*>(parameter);
  // Waits for the test's go, so the thread is seen running before it ends.
  plat::WaitForSingleObject(*event, plat::INFINITE);
  runs += 1;
  return 0;
}

TEST(ThreadsTest, ThreadRunsAndIsWaitedFor) {
  plat::HANDLE go = plat::CreateEventA(nullptr, plat::FALSE, plat::FALSE, nullptr);
  ASSERT_NE(go, nullptr);
  plat::HANDLE thread = plat::CreateThread(nullptr, 0, Count, &go, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(plat::WaitForSingleObject(thread, 50), plat::WAIT_TIMEOUT) << "still waiting for go";
  EXPECT_EQ(runs.load(), 0);
  ASSERT_TRUE(plat::SetEvent(go));
  EXPECT_EQ(plat::WaitForSingleObject(thread, 5000), plat::WAIT_OBJECT_0);
  EXPECT_EQ(runs.load(), 1);
  EXPECT_EQ(plat::WaitForSingleObject(thread, 0), plat::WAIT_OBJECT_0)
      << "an ended thread stays signalled";
}

TEST(ThreadsTest, EventWakesOneWaitAndResets) {
  plat::HANDLE event = plat::CreateEventA(nullptr, plat::FALSE, plat::FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(plat::WaitForSingleObject(event, 0), plat::WAIT_TIMEOUT);
  ASSERT_TRUE(plat::SetEvent(event));
  ASSERT_TRUE(plat::SetEvent(event));  // two sets before a wait are one
  EXPECT_EQ(plat::WaitForSingleObject(event, 0), plat::WAIT_OBJECT_0);
  EXPECT_EQ(plat::WaitForSingleObject(event, 20), plat::WAIT_TIMEOUT);
  plat::HANDLE set = plat::CreateEventA(nullptr, plat::FALSE, plat::TRUE, nullptr);
  EXPECT_EQ(plat::WaitForSingleObject(set, 0), plat::WAIT_OBJECT_0) << "created signalled";
}

struct NiceProbe {
  plat::HANDLE go;
  int nice;
};

plat::DWORD ReadNice(void* parameter) {
  auto* probe = static_cast<NiceProbe*>(parameter);
  plat::WaitForSingleObject(probe->go, plat::INFINITE);
  probe->nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  return 0;
}

// The nice value a thread made with `priority` set (and then `then`, unless 99) runs at.
int NiceOfThreadAt(int priority, int then, plat::BOOL* set) {
  // One event for every probe: the backend's pool is small and never freed.
  static plat::HANDLE go = plat::CreateEventA(nullptr, plat::FALSE, plat::FALSE, nullptr);
  NiceProbe probe = {go, -99};
  plat::HANDLE thread = plat::CreateThread(nullptr, 0, ReadNice, &probe, 0, nullptr);
  if (thread == nullptr) return -99;
  *set = plat::SetThreadPriority(thread, priority);
  if (then != 99) *set = plat::SetThreadPriority(thread, then) && *set;
  plat::SetEvent(probe.go);
  if (plat::WaitForSingleObject(thread, 5000) != plat::WAIT_OBJECT_0) return -99;
  return probe.nice;
}

// The worker's lower priority is its own nice value, and it comes back up to the game's; the
// test's thread keeps its own. Only root is sure to be let back up (the next test is the rest).
TEST(ThreadsTest, LowestPriorityRaisesTheThreadsNiceOnly) {
  if (geteuid() != 0) GTEST_SKIP() << "a raise needs root here";
  const int base = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  plat::BOOL set = plat::FALSE;
  EXPECT_EQ(NiceOfThreadAt(plat::THREAD_PRIORITY_LOWEST, 99, &set), std::min(base + 10, 19));
  EXPECT_TRUE(set);
  EXPECT_EQ(NiceOfThreadAt(plat::THREAD_PRIORITY_LOWEST, plat::THREAD_PRIORITY_NORMAL, &set), base);
  EXPECT_TRUE(set);
  EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), base);
}

// Where no raise is allowed, the thread is never lowered: it would stay low for good.
TEST(ThreadsTest, NoLoweringWithoutTheRightToRaise) {
  if (geteuid() == 0) {
    // A child that is nobody, with no room to raise a nice value.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit none = {0, 0};
      if (setrlimit(RLIMIT_NICE, &none) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
      plat::BOOL set = plat::TRUE;
      const int base = getpriority(PRIO_PROCESS, 0);
      _exit(NiceOfThreadAt(plat::THREAD_PRIORITY_LOWEST, 99, &set) == base && !set ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not become nobody; 1: lowered all the same";
    return;
  }
  rlimit limit;
  ASSERT_EQ(getrlimit(RLIMIT_NICE, &limit), 0);
  const int base = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  if (limit.rlim_cur == RLIM_INFINITY || 20 - static_cast<int>(limit.rlim_cur) <= base) {
    GTEST_SKIP() << "this user may raise a nice value back";
  }
  plat::BOOL set = plat::TRUE;
  EXPECT_EQ(NiceOfThreadAt(plat::THREAD_PRIORITY_LOWEST, 99, &set), base);
  EXPECT_FALSE(set);
}

TEST(ThreadsTest, UnknownHandlesFail) {
  int other = 0;
  EXPECT_EQ(plat::WaitForSingleObject(&other, 0), plat::WAIT_FAILED);
  EXPECT_FALSE(plat::SetEvent(&other));
  EXPECT_FALSE(plat::SetThreadPriority(&other, plat::THREAD_PRIORITY_LOWEST));
}

}  // namespace
