// The sdl window's scale: the start-up choice, full screen's fit, and the mouse mapped back.
#include "platform/sdl/view_logic.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using support::PrintTo;

struct StartCase {
  const char* name;
  int usableWidth, usableHeight;
  int scale;
};

// The game's client area is 678 x 416; 80% of the usable area bounds the window.
const StartCase kStartCases[] = {
    {"SmallScreenStaysAtOne", 800, 560, 1},
    {"TooSmallForEvenOneStaysAtOne", 640, 400, 1},
    {"FullHdGivesTwo", 1920, 1040, 2},
    {"HeightDecidesOnAWideScreen", 3440, 1400, 2},
    {"ExactlyEightyPercentFits", 678 * 2 * 5 / 4, 416 * 2 * 5 / 4, 2},
    {"OnePixelShortDoesNot", 678 * 2 * 5 / 4 - 1, 416 * 2 * 5 / 4, 1},
    {"FourKGivesFour", 3840, 2100, 4},
    {"HugeScreenStopsAtFour", 10000, 8000, 4},
};

// Worked through for 1920 x 1040: 80% is 1536 x 832, scale two needs 1356 x 832 and just fits,
// scale three needs 2034 across and does not. The result stays within 1 to 4, even where the
// screen is too small for one or has room for more.
class StartScaleTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartScaleTest, LargestComfortableScale) {
  const StartCase& c = GetParam();
  EXPECT_EQ(view::StartScale(678, 416, c.usableWidth, c.usableHeight), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Screens, StartScaleTest, ::testing::ValuesIn(kStartCases),
                         support::CaseName());

struct FitCase {
  const char* name;
  int windowWidth, windowHeight;
  view::View expected;
};

// For 1920 x 1080, 1080 / 416 allows two whole steps, and the rest is halved: (1920 - 1356) / 2 =
// 282 and (1080 - 832) / 2 = 124. Unlike the start-up choice there is no 80% margin and no stop at
// four, so 4K gets five. A window smaller than the client keeps offsets of 0, not negative ones.
const FitCase kFitCases[] = {
    {"WindowAtScaleOne", 678, 416, {1, 0, 0, 678, 416}},
    {"WindowAtScaleThree", 2034, 1248, {3, 0, 0, 678, 416}},
    {"FullScreen1080pCentresAtTwo", 1920, 1080, {2, 282, 124, 678, 416}},
    {"FullScreen4kUsesFive", 3840, 2160, {5, 225, 40, 678, 416}},
    {"SmallerThanTheClientStaysAtOne", 600, 400, {1, 0, 0, 678, 416}},
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

// Only scale and offsets are compared; the width and height in the expected rows are not checked.
TEST_P(FitTest, IntegerScaleCentred) {
  const FitCase& c = GetParam();
  const view::View v = view::Fit(678, 416, c.windowWidth, c.windowHeight);
  EXPECT_EQ(v.scale, c.expected.scale);
  EXPECT_EQ(v.x, c.expected.x);
  EXPECT_EQ(v.y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(Windows, FitTest, ::testing::ValuesIn(kFitCases), support::CaseName());

struct MouseCase {
  const char* name;
  view::View v;
  int windowX, windowY;
  int clientX, clientY;
  // False for a point outside the picture; the client coordinates are still written, clamped to
  // the nearest edge.
  bool inside;
};

// Window coordinates lose the offset, then are divided by the scale: (247 - 0) / 2 gives 123. On
// the left border 281 - 282 is -1, which clamps to 0, while y is mapped as usual: (300 - 124) / 2
// = 88. Below the picture 832 / 2 = 416 clamps to 415, the last row.
const MouseCase kMouseCases[] = {
    {"ScaleOneIsIdentity", {1, 0, 0, 678, 416}, 123, 45, 123, 45, true},
    {"ScaleOneLastPixel", {1, 0, 0, 678, 416}, 677, 415, 677, 415, true},
    {"ScaleTwoHalves", {2, 0, 0, 678, 416}, 247, 101, 123, 50, true},
    {"ScaleTwoBothPixelsOfACell", {2, 0, 0, 678, 416}, 1355, 831, 677, 415, true},
    {"FullScreenOffsetRemoved", {2, 282, 124, 678, 416}, 282 + 96, 124 + 96, 48, 48, true},
    {"BlackBorderLeftClamps", {2, 282, 124, 678, 416}, 281, 300, 0, 88, false},
    {"BlackBorderBelowClamps", {2, 282, 124, 678, 416}, 700, 124 + 832, 209, 415, false},
    {"PastTheRightEdgeClamps", {1, 0, 0, 678, 416}, 678, 10, 677, 10, false},
};

class MouseTest : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseTest, MapsBackToClientCoordinates) {
  const MouseCase& c = GetParam();
  // No row expects -1, so a coordinate that ToClient fails to write shows up as a mismatch.
  int x = -1, y = -1;
  EXPECT_EQ(view::ToClient(c.v, c.windowX, c.windowY, &x, &y), c.inside);
  EXPECT_EQ(x, c.clientX);
  EXPECT_EQ(y, c.clientY);
}

INSTANTIATE_TEST_SUITE_P(Points, MouseTest, ::testing::ValuesIn(kMouseCases), support::CaseName());

}  // namespace
