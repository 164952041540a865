// The SDL backend's worker thread and auto-reset events, over POSIX threads: what the hint's
// worker relies on (a thread that runs and can be waited for, an event that wakes one wait and
// resets, waits that time out).
#include <gtest/gtest.h>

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

TEST(ThreadsTest, UnknownHandlesFail) {
  int other = 0;
  EXPECT_EQ(plat::WaitForSingleObject(&other, 0), plat::WAIT_FAILED);
  EXPECT_FALSE(plat::SetEvent(&other));
}

}  // namespace
