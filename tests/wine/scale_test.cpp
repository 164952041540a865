// The Windows window's scale for a monitor's work area and DPI.
#include "platform/win32/win32_scale.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace {

using support::PrintTo;

using support::PrintTo;

// Checks win32::WindowScale against a table of monitors for a fixed 678 x 416 client area. Each
// row holds a work area, a DPI and the whole-number scale expected for them, and runs as a test of
// its own. Some rows sit right on a limit: at 192 DPI a work height of 832 gives 2, while 831
// gives 1.
struct ScaleCase {
  const char* name;
  // The work area is in pixels; 96 DPI is Windows' 100 percent, and one row passes 0.
  int workWidth, workHeight, dpi;
  int scale;
};

// The client area is 678 x 416: 2x is 1356 x 832, 80% of it 1695 x 1040.
const ScaleCase kCases[] = {
    {"SmallScreenAt96StaysAtOne", 1024, 728, 96, 1},
    {"FullHdAt96GivesTwo", 1920, 1040, 96, 2},
    {"FullHdAt192GivesTwo", 1920, 1040, 192, 2},
    {"FourKAt96GivesFour", 3840, 2080, 96, 4},
    {"FourKAt192StillFour", 3840, 2080, 192, 4},
    {"HugeScreenStopsAtFour", 7680, 4280, 96, 4},
    {"TallEnoughOnlyByDpiTakesTwo", 1600, 960, 192, 2},
    {"DpiFactorButTooShortStaysAtOne", 1600, 831, 192, 1},
    {"ExactFitByDpiTakesTwo", 1356, 832, 192, 2},
    {"A150PercentMonitorRoundsDown", 1600, 960, 144, 1},
    {"DpiOfFourOnAMidScreenTakesThree", 2100, 1300, 384, 3},
    {"DpiBeyondFourStopsAtFour", 3000, 2000, 768, 4},
    {"ComfortWinsOverALowerDpiFactor", 2560, 1560, 192, 3},
    {"TooSmallForEvenOneStaysAtOne", 640, 400, 192, 1},
    {"ZeroDpiReadsAsOne", 1024, 728, 0, 1},
};

class WindowScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WindowScaleTest, ChosenScale) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(win32::WindowScale(678, 416, c.workWidth, c.workHeight, c.dpi), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Monitors, WindowScaleTest, ::testing::ValuesIn(kCases),
                         support::CaseName());

}  // namespace
