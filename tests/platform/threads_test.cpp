// The SDL backend's worker thread and auto-reset events, over POSIX threads: what the hint's
// worker relies on (a thread that runs and can be waited for, an event that wakes one wait and
// resets, waits that time out, a lower priority for the worker alone).
#include <gtest/gtest.h>
#include <sys/resource.h>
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

// The worker's lower priority is its own nice value; the test's thread keeps its own.
TEST(ThreadsTest, LowestPriorityRaisesTheThreadsNiceOnly) {
  const int base = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  NiceProbe probe = {plat::CreateEventA(nullptr, plat::FALSE, plat::FALSE, nullptr), -99};
  plat::HANDLE thread = plat::CreateThread(nullptr, 0, ReadNice, &probe, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(plat::SetThreadPriority(thread, plat::THREAD_PRIORITY_LOWEST));
  ASSERT_TRUE(plat::SetEvent(probe.go));
  ASSERT_EQ(plat::WaitForSingleObject(thread, 5000), plat::WAIT_OBJECT_0);
  EXPECT_EQ(probe.nice, std::min(base + 10, 19));
  EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), base);
}

TEST(ThreadsTest, UnknownHandlesFail) {
  int other = 0;
  EXPECT_EQ(plat::WaitForSingleObject(&other, 0), plat::WAIT_FAILED);
  EXPECT_FALSE(plat::SetEvent(&other));
  EXPECT_FALSE(plat::SetThreadPriority(&other, plat::THREAD_PRIORITY_LOWEST));
}

}  // namespace
