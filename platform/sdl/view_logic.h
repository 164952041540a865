// Where the game's fixed client area lies in the native window: an integer scale, and the corner
// of the picture (away from 0 only in full screen, where black surrounds it). Free of SDL, so the
// rules can be checked without a display.
#pragma once

namespace view {

inline constexpr int kMaxScale = 4;
// Of the display's usable area, the share a window at its start-up scale may take, in percent.
inline constexpr int kComfortPercent = 80;

struct View {
  int scale;
  int x;
  int y;
  int clientWidth;
  int clientHeight;
};

// The largest scale, 1 to kMaxScale, at which the client area takes at most kComfortPercent of
// the usable width and height; 1 when even that is too large.
int StartScale(int clientWidth, int clientHeight, int usableWidth, int usableHeight);
// The largest integer scale at which the client area fits the window (at least 1), centred.
View Fit(int clientWidth, int clientHeight, int windowWidth, int windowHeight);
// A point of the window (as the mouse reports it) in client coordinates; false outside the
// picture, where the point is clamped to its nearest edge.
bool ToClient(const View& v, int windowX, int windowY, int* clientX, int* clientY);

}  // namespace view
