// The in-window message box: which answer each key and click gives, and where the parts sit.
#include "platform/sdl/box_logic.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using support::PrintTo;

using box::Key;

// One keyboard scenario: `type` picks the box, `keys` are pressed in order on a fresh box, and
// `result` and `focus` are what must hold afterwards.
struct KeyCase {
  const char* name;
  plat::UINT type;
  std::vector<Key> keys;
  int result;  // 0: the box is still open
  // An index into the box's buttons: in a question 0 is Yes and 1 is No, in a notice 0 is OK. It
  // is compared even after an answer, so a row also pins down whether the answering key moved the
  // focus.
  int focus;
};

// Enter and Space take the focused button, while Y and N answer directly and leave the focus
// alone: Right then Y gives IDYES with focus still 1. Focus wraps at both ends, so from 0 Left
// lands on 1, and Right twice returns to 0. Escape answers a notice but leaves a question open
// with result 0.
const KeyCase kKeyCases[] = {
    {"EnterTakesDefaultYes", plat::MB_YESNO, {box::KeyEnter}, plat::IDYES, 0},
    {"SpaceTakesDefaultYes", plat::MB_YESNO, {box::KeySpace}, plat::IDYES, 0},
    {"RightThenEnterIsNo", plat::MB_YESNO, {box::KeyRight, box::KeyEnter}, plat::IDNO, 1},
    {"TabThenSpaceIsNo", plat::MB_YESNO, {box::KeyTab, box::KeySpace}, plat::IDNO, 1},
    {"RightWrapsBackToYes", plat::MB_YESNO, {box::KeyRight, box::KeyRight}, 0, 0},
    {"LeftWrapsToNo", plat::MB_YESNO, {box::KeyLeft, box::KeyEnter}, plat::IDNO, 1},
    {"ShiftTabGoesBack",
     plat::MB_YESNO,
     {box::KeyTab, box::KeyShiftTab, box::KeyEnter},
     plat::IDYES,
     0},
    {"YAnswersYesWhateverHasFocus", plat::MB_YESNO, {box::KeyRight, box::KeyYes}, plat::IDYES, 1},
    {"NAnswersNo", plat::MB_YESNO, {box::KeyNo}, plat::IDNO, 0},
    {"EscapeCannotLeaveAQuestion", plat::MB_YESNO, {box::KeyEscape}, 0, 0},
    {"EscapeThenEnterStillAnswers",
     plat::MB_YESNO,
     {box::KeyEscape, box::KeyEnter},
     plat::IDYES,
     0},
    {"NoticeTakesEnter", plat::MB_OK, {box::KeyEnter}, plat::IDOK, 0},
    {"NoticeTakesEscape", plat::MB_OK, {box::KeyEscape}, plat::IDOK, 0},
    {"NoticeIgnoresYAndN", plat::MB_OK, {box::KeyYes, box::KeyNo}, 0, 0},
    {"NoticeFocusStaysOnOk",
     plat::MB_OK,
     {box::KeyRight, box::KeyTab, box::KeySpace},
     plat::IDOK,
     0},
};

// GoogleTest finds this overload by argument type and prints the row's name in a failure message
// instead of the struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class BoxKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(BoxKeys, AnswerAndFocus) {
  const KeyCase& c = GetParam();
  box::Choices choices = box::MakeChoices(c.type);
  for (Key key : c.keys) {
    // An answer closes the box, so keys after it are not delivered and cannot replace the first
    // result.
    if (choices.result == 0) box::PressKey(choices, key);
  }
  EXPECT_EQ(choices.result, c.result);
  EXPECT_EQ(choices.focus, c.focus);
}

// Every row becomes a test of its own, so one failing row does not stop the others.
INSTANTIATE_TEST_SUITE_P(Keys, BoxKeys, testing::ValuesIn(kKeyCases), support::CaseName());

enum MouseStep { Down, Up, Move };

struct MouseCase {
  const char* name;
  // The hit index is given directly, so these cases need no layout or pixel positions.
  std::vector<std::pair<MouseStep, int>> steps;  // with the button under the pointer, -1 none
  int result;
  int focus;
};

// A press moves the focus, and a release answers only on the button that was pressed. Down on 1
// then Up on 0 therefore leaves result 0 with focus 1, while dragging off button 1 and back before
// the release still answers IDNO. A press outside leaves the focus at 0, and the release on a
// button that follows it does nothing.
const MouseCase kMouseCases[] = {
    {"ClickOnNo", {{Down, 1}, {Up, 1}}, plat::IDNO, 1},
    {"ClickOnYes", {{Down, 0}, {Up, 0}}, plat::IDYES, 0},
    {"ReleasedOnTheOtherButton", {{Down, 1}, {Up, 0}}, 0, 1},
    {"ReleasedOutside", {{Down, 0}, {Move, -1}, {Up, -1}}, 0, 0},
    {"PressedOutsideReleasedOnButton", {{Down, -1}, {Up, 1}}, 0, 0},
    {"DraggedAwayAndBack", {{Down, 1}, {Move, -1}, {Move, 1}, {Up, 1}}, plat::IDNO, 1},
    {"SecondClickAfterMiss", {{Down, 1}, {Up, -1}, {Down, 0}, {Up, 0}}, plat::IDYES, 0},
};

void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

class BoxMouse : public testing::TestWithParam<MouseCase> {};

TEST_P(BoxMouse, AnswerAndFocus) {
  const MouseCase& c = GetParam();
  box::Choices choices = box::MakeChoices(plat::MB_YESNO);
  for (auto [step, hit] : c.steps) {
    if (step == Down) box::MouseDown(choices, hit);
    if (step == Up) box::MouseUp(choices, hit);
    if (step == Move) box::MouseMove(choices, hit);
  }
  EXPECT_EQ(choices.result, c.result);
  EXPECT_EQ(choices.focus, c.focus);
  // Each row ends with a release, which must disarm the button whether or not it answered; a
  // button left armed could turn a later stray release into an answer.
  EXPECT_EQ(choices.armed, -1);
}

INSTANTIATE_TEST_SUITE_P(Mouse, BoxMouse, testing::ValuesIn(kMouseCases), support::CaseName());

// The parameterised cases register as Mouse/BoxMouse, so this plain test can share the suite name.
// The button stays armed while the pointer wanders: over button 0 the pressed look goes, and back
// on 1 it returns without a new press.
TEST(BoxMouse, PressedLookFollowsThePointer) {
  box::Choices choices = box::MakeChoices(plat::MB_YESNO);
  box::MouseDown(choices, 1);
  EXPECT_TRUE(choices.armedHot);
  box::MouseMove(choices, 0);
  EXPECT_FALSE(choices.armedHot);
  box::MouseMove(choices, 1);
  EXPECT_TRUE(choices.armedHot);
}

// The highlight is wherever the pointer is, pressed or not, and only on a button the box has.
TEST(BoxMouse, HoverHighlightFollowsThePointer) {
  box::Choices question = box::MakeChoices(plat::MB_YESNO);
  EXPECT_EQ(question.hot, -1);
  box::MouseMove(question, 1);
  EXPECT_EQ(question.hot, 1);
  box::MouseDown(question, 0);
  // No move came before this press, so the press itself has to update the highlight.
  EXPECT_EQ(question.hot, 0);
  box::MouseMove(question, -1);
  EXPECT_EQ(question.hot, -1);
  box::MouseUp(question, 1);
  // The release also moves the highlight, to the button under it, though button 0 was the one
  // pressed.
  EXPECT_EQ(question.hot, 1);
  EXPECT_EQ(question.result, 0);  // released over another button: no answer
  box::Choices notice = box::MakeChoices(plat::MB_OK);
  box::MouseMove(notice, 1);
  // A notice has only button 0, so index 1 must count as no button.
  EXPECT_EQ(notice.hot, -1);
}

// Shared edges count as inside: a rectangle ending at x + w = 678 still fits a window 678 wide.
bool Contains(const box::Rect& outer, const box::Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

struct GeometryCase {
  const char* name;
  int captionWidth;
  int textWidth;
  int lines;
  int buttons;
  int panelWidth;
};

// With these inputs the panel is 40 wider than the longer of caption and text, within limits: 300
// gives 340 and a caption of 400 gives 440. A text of 112 would need only 152 and is raised to
// 240; one of 2000 is cut to 662, which is 16 less than the window's 678.
const GeometryCase kGeometryCases[] = {
    {"ShortTextKeepsTheMinimum", 80, 112, 1, 2, 240},
    {"LongTextWidens", 80, 300, 1, 2, 340},
    {"LongCaptionWidens", 400, 100, 1, 1, 440},
    {"TooWideIsClampedToTheWindow", 80, 2000, 1, 2, 662},
    {"TwoLines", 80, 112, 2, 2, 240},
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class BoxGeometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(BoxGeometry, CentredAndInside) {
  const GeometryCase& c = GetParam();
  const int labels[box::kMaxButtons] = {50, 60};
  const box::Geometry l =
      box::PlaceBox(678, 416, c.captionWidth, c.textWidth, c.lines, c.buttons, labels);
  EXPECT_EQ(l.panel.w, c.panelWidth);
  // The left margin is x and the right one 678 - x - w, so this is their difference. A width of
  // 240 at x = 219 gives 0; an odd number of spare pixels cannot be split evenly, hence the
  // allowance of 1.
  EXPECT_LE(std::abs(l.panel.x * 2 + l.panel.w - 678), 1);
  EXPECT_LE(std::abs(l.panel.y * 2 + l.panel.h - 416), 1);
  EXPECT_TRUE(Contains({0, 0, 678, 416}, l.panel));
  EXPECT_TRUE(Contains(l.panel, l.captionBar));
  for (int i = 0; i < c.buttons; ++i) {
    EXPECT_TRUE(Contains(l.panel, l.buttons[i])) << "button " << i;
    // Buttons sit below the last line of text.
    EXPECT_GE(l.buttons[i].y, l.textY + c.lines * box::kLineHeight) << "button " << i;
  }
  if (c.buttons == 2) {
    // Strictly less, so at least one pixel separates the buttons.
    EXPECT_LT(l.buttons[0].x + l.buttons[0].w, l.buttons[1].x);
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxGeometry, testing::ValuesIn(kGeometryCases),
                         support::CaseName());

// Faces far wider than the one the boxes were drawn for, as where no Japanese face is installed
// and its stand-in draws each character as a wide box: every label stays inside its button.
struct FaceCase {
  const char* name;
  int pixelsPerCharacter;
};

const FaceCase kFaceCases[] = {{"Narrow", 6}, {"AsDrawnFor", 10}, {"Wide", 24}, {"VeryWide", 40}};

void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class BoxLabels : public testing::TestWithParam<FaceCase> {};

int CodePoints(const std::string& utf8) {
  int count = 0;
  // UTF-8 continuation bytes have 10 as their top bits and are skipped, so the three bytes E3 81
  // AF count as one character.
  for (unsigned char ch : utf8) count += (ch & 0xC0) != 0x80;
  return count;
}

TEST_P(BoxLabels, EveryLabelInsideItsButton) {
  const int perCharacter = GetParam().pixelsPerCharacter;
  // Stands in for a real font: every character has the same width, so the layout can be checked
  // without loading a face.
  const box::Measure measure = [perCharacter](const std::string& utf8) {
    return CodePoints(utf8) * perCharacter;
  };
  for (plat::UINT type : {plat::MB_OK, plat::MB_YESNO}) {
    const box::Choices choices = box::MakeChoices(type);
    const box::Geometry l = box::PlaceText(678, 416, "Kobanza", {"?"}, choices, measure);
    for (int i = 0; i < choices.count; ++i) {
      const box::Rect& r = l.buttons[i];
      const int width = measure(box::ButtonLabel(choices.ids[i]));
      const int x = box::LabelX(r, width);
      // The padding must survive on both sides, so a label that merely fits between the button's
      // edges still fails.
      EXPECT_GE(x, r.x + box::kButtonPadding) << box::ButtonLabel(choices.ids[i]);
      EXPECT_LE(x + width, r.x + r.w - box::kButtonPadding) << box::ButtonLabel(choices.ids[i]);
      EXPECT_TRUE(Contains(l.panel, r)) << "button " << i;
    }
    if (choices.count == 2) {
      // Both buttons share one width, whatever each label measures.
      EXPECT_EQ(l.buttons[0].w, l.buttons[1].w);
      EXPECT_LT(l.buttons[0].x + l.buttons[0].w, l.buttons[1].x);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Faces, BoxLabels, testing::ValuesIn(kFaceCases), support::CaseName());

// Buttons are half-open: the pixel at x + w - 1 hits, the one at x + w does not, and the same
// holds downwards. The last check takes a point inside the panel but on neither button, which must
// give -1.
TEST(BoxGeometry, HitTestsTheButtonEdges) {
  const int labels[box::kMaxButtons] = {50, 60};
  const box::Geometry l = box::PlaceBox(678, 416, 80, 112, 1, 2, labels);
  const box::Rect& yes = l.buttons[0];
  const box::Rect& no = l.buttons[1];
  EXPECT_EQ(box::HitButton(l, 2, yes.x, yes.y), 0);
  EXPECT_EQ(box::HitButton(l, 2, yes.x + yes.w - 1, yes.y + yes.h - 1), 0);
  EXPECT_EQ(box::HitButton(l, 2, yes.x + yes.w, yes.y), -1);
  EXPECT_EQ(box::HitButton(l, 2, yes.x - 1, yes.y), -1);
  EXPECT_EQ(box::HitButton(l, 2, no.x, no.y + no.h - 1), 1);
  EXPECT_EQ(box::HitButton(l, 2, no.x, no.y + no.h), -1);
  EXPECT_EQ(box::HitButton(l, 2, l.panel.x + 1, l.panel.y + 1), -1);
}

}  // namespace
