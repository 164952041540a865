// Message box rules: which button has the focus, what each key and click answers, where it all
// sits.
#include "platform/sdl/box_logic.h"

#include <algorithm>

#include "texts/texts.h"

namespace box {

namespace {

// Holds the state of a message box as a plain Choices value and works out its layout with integer
// arithmetic alone. MakeChoices fills in the buttons, then PressKey and the mouse functions change
// focus, hover and press until result leaves 0. HitButton turns a point into the button index the
// mouse functions take, using the rectangles PlaceBox computed. PlaceText measures the caption,
// lines and labels and passes the widths to PlaceBox, so both must work from the same Choices.
constexpr int kMargin = 20;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
constexpr int kButtonGap = 12;
constexpr int kMinWidth = 240;
constexpr int kEdge = 8;

bool Inside(const Rect& r, int x, int y) {
  // The right and bottom edges are exclusive: a button at x 10, 88 wide, covers 10 to 97.
  return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

}  // namespace

Choices MakeChoices(plat::UINT type) {
  Choices c = {};
  // The low four bits hold the button set; icon and other flags above them must not affect the
  // comparison.
  if ((type & 0xF) == plat::MB_YESNO) {
    c.count = 2;
    c.ids[0] = plat::IDYES;
    c.ids[1] = plat::IDNO;
  } else {
    c.count = 1;
    c.ids[0] = plat::IDOK;
  }
  // Index 0 is a real button, so "none" has to be -1; the zeroed focus already means the first
  // button.
  c.armed = -1;
  c.hot = -1;
  return c;
}

const char* ButtonLabel(int id) {
  switch (id) {
    case plat::IDYES:
      return GameTextUtf8(TextButtonYes);
    case plat::IDNO:
      return GameTextUtf8(TextButtonNo);
    default:
      return GameTextUtf8(TextButtonOk);
  }
}

void PressKey(Choices& c, Key key) {
  const bool yesNo = c.count == 2;
  switch (key) {
    case KeyLeft:
    case KeyShiftTab:
      // Adding count - 1 instead of subtracting 1 keeps the remainder from going negative: from 0
      // of 2 this gives 1, and a lone button stays at 0.
      c.focus = (c.focus + c.count - 1) % c.count;
      break;
    case KeyRight:
    case KeyTab:
      c.focus = (c.focus + 1) % c.count;
      break;
    case KeyEnter:
    case KeySpace:
      c.result = c.ids[c.focus];
      break;
    case KeyYes:
      if (yesNo) c.result = plat::IDYES;
      break;
    case KeyNo:
      if (yesNo) c.result = plat::IDNO;
      break;
    case KeyEscape:
      // As on Windows, Escape answers only a box with a Cancel button or a lone OK: a Yes/No
      // question must be answered.
      if (!yesNo) c.result = plat::IDOK;
      break;
  }
}

void MouseDown(Choices& c, int hit) {
  // Runs before the range check so that a press beside the buttons still updates the hover.
  MouseMove(c, hit);
  if (hit < 0 || hit >= c.count) return;
  c.focus = hit;
  c.armed = hit;
  c.armedHot = true;
}

void MouseUp(Choices& c, int hit) {
  MouseMove(c, hit);
  // Only a release over the button that was pressed answers; dragging off it first cancels the
  // click.
  if (c.armed >= 0 && hit == c.armed) c.result = c.ids[c.armed];
  c.armed = -1;
  c.armedHot = false;
}

void MouseMove(Choices& c, int hit) {
  c.hot = hit >= 0 && hit < c.count ? hit : -1;
  // The press survives leaving the button, so coming back before the release lights it again.
  if (c.armed >= 0) c.armedHot = hit == c.armed;
}

Geometry PlaceBox(int windowWidth, int windowHeight, int captionWidth, int textWidth, int lines,
                  int buttonCount, const int* labelWidths) {
  int buttonWidth = kButtonWidth;
  for (int i = 0; i < buttonCount; ++i) {
    buttonWidth = std::max(buttonWidth, labelWidths[i] + 2 * kButtonPadding);
  }
  const int buttonsWidth = buttonCount * buttonWidth + (buttonCount - 1) * kButtonGap;
  int width = std::max(
      {kMinWidth, captionWidth + 2 * kMargin, textWidth + 2 * kMargin, buttonsWidth + 2 * kMargin});
  width = std::min(width, windowWidth - 2 * kEdge);
  const int textHeight = std::max(lines, 1) * kLineHeight;
  // One line gives 26 + 20 + 22 + 20 + 28 + 14 = 130 pixels, the 14 being the space below the
  // buttons.
  const int height = kCaptionHeight + kMargin + textHeight + kMargin + kButtonHeight + 14;

  Geometry l = {};
  l.panel = {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
  l.captionBar = {l.panel.x + 1, l.panel.y + 1, width - 2, kCaptionHeight - 1};
  l.captionX = l.panel.x + 10;
  l.captionY = l.panel.y + (kCaptionHeight - kLineHeight) / 2 + 1;
  l.textX = l.panel.x + kMargin;
  l.textY = l.panel.y + kCaptionHeight + kMargin;
  const int buttonsY = l.textY + textHeight + kMargin;
  // Right-aligns the row: two 88-pixel buttons take 188, so in a 240-wide panel they start at 32
  // and end at 220.
  int x = l.panel.x + width - kMargin - buttonsWidth;
  if (buttonCount == 1) x = l.panel.x + (width - buttonWidth) / 2;
  for (int i = 0; i < buttonCount; ++i) {
    l.buttons[i] = {x, buttonsY, buttonWidth, kButtonHeight};
    x += buttonWidth + kButtonGap;
  }
  return l;
}

int HitButton(const Geometry& geometry, int buttonCount, int x, int y) {
  for (int i = 0; i < buttonCount; ++i) {
    if (Inside(geometry.buttons[i], x, y)) return i;
  }
  return -1;
}

std::vector<std::string> SplitLines(const std::string& text) {
  // Starting with one line means empty text yields one empty line, and a trailing '\n' adds
  // another.
  std::vector<std::string> lines(1);
  for (char ch : text) {
    if (ch == '\n') {
      lines.emplace_back();
    } else if (ch != '\r') {
      lines.back() += ch;
    }
  }
  return lines;
}

Geometry PlaceText(int windowWidth, int windowHeight, const std::string& caption,
                   const std::vector<std::string>& lines, const Choices& choices,
                   const Measure& measure) {
  int textWidth = 0;
  for (const std::string& line : lines) textWidth = std::max(textWidth, measure(line));
  int labelWidths[kMaxButtons] = {};
  for (int i = 0; i < choices.count; ++i) labelWidths[i] = measure(ButtonLabel(choices.ids[i]));
  return PlaceBox(windowWidth, windowHeight, measure(caption), textWidth,
                  static_cast<int>(lines.size()), choices.count, labelWidths);
}

int LabelX(const Rect& button, int labelWidth) { return button.x + (button.w - labelWidth) / 2; }

int TextTop(int placedTop, int ascent) {
  // With an ascent of 16 the top moves up 2 pixels, leaving the baseline at placedTop + 14.
  return ascent > 0 ? placedTop + kPlacedAscent - ascent : placedTop;
}

int LabelTop(const Rect& button) { return button.y + (button.h - kLineHeight) / 2 + 1; }

}  // namespace box
