// The message box's geometry and how keys and clicks choose its answer. Free of SDL, so the
// rules can be checked without a display.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace box {

enum Key { KeyLeft, KeyRight, KeyTab, KeyShiftTab, KeyEnter, KeySpace, KeyYes, KeyNo, KeyEscape };

inline constexpr int kMaxButtons = 2;

struct Choices {
  int count;
  int ids[kMaxButtons];  // IDYES, IDNO or IDOK, left to right
  int focus;             // the focused button; Enter and Space press it
  int armed;             // the button the mouse went down on, or -1
  bool armedHot;         // the pointer is still over the armed button
  int hot;               // the button under the pointer, or -1; it is drawn highlighted
  int result;            // 0 while the box waits
};

// Yes/No with Yes focused for MB_YESNO, a lone OK otherwise.
Choices MakeChoices(plat::UINT type);
// A button's label in the player's language, with the key that answers it: "はい(Y)", "Yes (Y)".
const char* ButtonLabel(int id);
// A key going down (auto-repeats are not passed in).
void PressKey(Choices& choices, Key key);
// Mouse button going down or up over button `hit` (-1: over no button), and pointer motion.
void MouseDown(Choices& choices, int hit);
void MouseUp(Choices& choices, int hit);
void MouseMove(Choices& choices, int hit);

struct Rect {
  int x;
  int y;
  int w;
  int h;
};

// A CreateFontA height: negative, so the em is 16 pixels whatever the face's cell.
inline constexpr int kFontHeight = -16;
inline constexpr int kLineHeight = 22;
inline constexpr int kCaptionHeight = 26;

struct Geometry {
  Rect panel;
  Rect captionBar;
  int captionX;
  int captionY;
  int textX;
  int textY;  // top of the first line; later lines follow kLineHeight apart
  Rect buttons[kMaxButtons];
};

// Room beside a button's label, each side, so the label never touches the border.
inline constexpr int kButtonPadding = 12;

// Centres the box in the window, wide enough for the widest of caption, text and buttons. The
// buttons share one width, the standard one or that of the widest label with its padding, so
// a face of any width keeps every label inside its button.
Geometry PlaceBox(int windowWidth, int windowHeight, int captionWidth, int textWidth, int lines,
                  int buttonCount, const int* labelWidths);
// The button under (x, y), or -1.
int HitButton(const Geometry& geometry, int buttonCount, int x, int y);

// The box's text as lines (at '\n'; '\r' dropped).
std::vector<std::string> SplitLines(const std::string& text);
// Lays the box out for its caption, lines and the labels of its buttons, measured in the box's
// font by measure (UTF-8 in, advance in pixels out).
using Measure = std::function<int(const std::string& utf8)>;
Geometry PlaceText(int windowWidth, int windowHeight, const std::string& caption,
                   const std::vector<std::string>& lines, const Choices& choices,
                   const Measure& measure);
// Where a label of the given width starts in its button: centred.
int LabelX(const Rect& button, int labelWidth);

// The pixels from the top of a text's cell down to its baseline in the face the boxes were placed
// in. A face with another ascent has its texts moved by the difference, so their baselines,
// and with them the letters, stay where the geometry put them: a face with a tall cell would
// otherwise draw below its caption bar and its buttons.
inline constexpr int kPlacedAscent = 14;
// The top of the cell to draw a text in, for a text the geometry puts at placedTop (caption and
// lines), in a face of the given ascent (0: unknown, taken as the placed one).
int TextTop(int placedTop, int ascent);
// Where the geometry puts a button's label, to be drawn through TextTop as every text is.
int LabelTop(const Rect& button);

}  // namespace box
