// The frame gate: the first call, pacing off, no catch-up, the clock's wrap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_loop.h"
#include "tests/support/case_name.h"

namespace {

using support::PrintTo;

// Plays short runs of timed calls against the frame gate and compares each answer with the one
// listed. The gate carries its due time from call to call, so a case resets it once and then makes
// its calls in order.
struct Call {
  plat::DWORD now;
  std::uint32_t rate;
  bool due;
};

struct GateCase {
  const char* name;
  std::vector<Call> calls;
};

// The step is 1000 / rate in whole milliseconds, 16 at 60 and 33 at 30. From 0xFFFFFFF0 a step of
// 16 wraps to 0, where the next frame is due.
const GateCase kGateCases[] = {
    {"FirstCallIsDue", {{5000, 60, true}, {5001, 60, false}, {5015, 60, false}, {5016, 60, true}}},
    {"RateZeroIsAlwaysDueAndKeepsTheDueTime",
     {{100, 60, true}, {101, 0, true}, {102, 0, true}, {110, 60, false}, {116, 60, true}}},
    {"LateFrameMovesLaterOnesBack",
     {{0, 60, true}, {500, 60, true}, {501, 60, false}, {515, 60, false}, {516, 60, true}}},
    {"AcrossTheWrap",
     {{0xFFFFFFF0u, 60, true},
      {0xFFFFFFFFu, 60, false},
      {0x00000000u, 60, true},
      {0x0000000Fu, 60, false},
      {0x00000010u, 60, true}}},
    {"ThirtyFramesASecond", {{0, 30, true}, {32, 30, false}, {33, 30, true}}},
};

class FrameGateTest : public testing::TestWithParam<GateCase> {};

TEST_P(FrameGateTest, PassesAsTheCallsSay) {
  ResetFrameGate();
  int i = 0;
  for (const Call& call : GetParam().calls) {
    EXPECT_EQ(FrameGateAt(call.now, call.rate), call.due) << "call " << i << " at " << call.now;
    ++i;
  }
}

INSTANTIATE_TEST_SUITE_P(App, FrameGateTest, testing::ValuesIn(kGateCases), support::CaseName());

}  // namespace
