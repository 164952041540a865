// Edge states: the transition table, and the OR of two sources as one logical button.
#include <gtest/gtest.h>

#include "input/input.h"

namespace {

struct TransitionCase {
  ButtonState previous;
  bool down;
  ButtonState next;
};

const TransitionCase kTransitions[] = {
    {ButtonIdle, true, ButtonPressed},     {ButtonIdle, false, ButtonIdle},
    {ButtonPressed, true, ButtonHeld},     {ButtonPressed, false, ButtonReleased},
    {ButtonReleased, true, ButtonPressed}, {ButtonReleased, false, ButtonIdle},
    {ButtonHeld, true, ButtonHeld},        {ButtonHeld, false, ButtonReleased},
};

TEST(InputTest, TransitionTable) {
  for (const TransitionCase& c : kTransitions) {
    EXPECT_EQ(NextButtonState(c.previous, c.down), c.next)
        << "from " << c.previous << (c.down ? " down" : " up");
  }
}

TEST(InputTest, HeldKeyRunsPressedHeldReleasedIdle) {
  const bool samples[] = {true, true, true, false, false};
  const ButtonState expected[] = {ButtonPressed, ButtonHeld, ButtonHeld, ButtonReleased,
                                  ButtonIdle};
  ButtonState state = ButtonIdle;
  for (int i = 0; i < 5; ++i) {
    state = NextButtonState(state, samples[i]);
    EXPECT_EQ(state, expected[i]) << "poll " << i;
  }
}

// The OR of two sources' edge states must equal the edge state of "either is down",
// for every sequence of two polls of both sources.
TEST(InputTest, OrOfTwoSourcesIsTheEdgeOfEither) {
  for (int bits = 0; bits < 16; ++bits) {
    const bool keyBefore = bits & 1, keyNow = bits & 2, joyBefore = bits & 4, joyNow = bits & 8;
    const ButtonState key = NextButtonState(NextButtonState(ButtonIdle, keyBefore), keyNow);
    const ButtonState joy = NextButtonState(NextButtonState(ButtonIdle, joyBefore), joyNow);
    const ButtonState either =
        NextButtonState(NextButtonState(ButtonIdle, keyBefore || joyBefore), keyNow || joyNow);
    EXPECT_EQ(static_cast<ButtonState>(key | joy), either) << "case " << bits;
  }
}

}  // namespace
