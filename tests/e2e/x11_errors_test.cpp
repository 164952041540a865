// The X error guard: a send to a gone window passes, every other error reaches the handler
// that was there before.
#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) would rewrite its names.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include "platform/sdl/sdl_backend.h"

namespace {

int earlierCalls = 0;
int Earlier(Display*, XErrorEvent*) {
  ++earlierCalls;
  return 0;
}

struct ErrorCase {
  const char* name;
  unsigned char errorCode;
  unsigned char requestCode;
  int expectedEarlierCalls;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class X11ErrorGuard : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(X11ErrorGuard, PassesOnlyASendToAGoneWindow) {
  const ErrorCase& c = GetParam();
  XSetErrorHandler(Earlier);
  sdl::GuardX11Errors();
  XErrorHandler guard = XSetErrorHandler(nullptr);
  ASSERT_NE(guard, nullptr);
  ASSERT_NE(guard, &Earlier);
  earlierCalls = 0;
  XErrorEvent error = {};
  error.type = 0;
  error.error_code = c.errorCode;
  error.request_code = c.requestCode;
  guard(nullptr, &error);
  EXPECT_EQ(earlierCalls, c.expectedEarlierCalls);
}

const ErrorCase kCases[] = {
    {"SendToGoneWindowPasses", BadWindow, X_SendEvent, 0},
    {"OtherRequestOnGoneWindowIsReported", BadWindow, X_MapWindow, 1},
    {"OtherErrorOfASendIsReported", BadValue, X_SendEvent, 1},
    {"AllocationFailureIsReported", BadAlloc, X_CreatePixmap, 1},
};
INSTANTIATE_TEST_SUITE_P(Errors, X11ErrorGuard, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
