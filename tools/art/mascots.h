// The two mascots: the Walker (a round chick on its travels) and the Watcher (an owl on a
// stump), two frames for each pose.
#pragma once

#include "tools/art/canvas.h"

inline constexpr int kMascotCell = 48;

// One column of 48x48 cells: rest A/B at rows 0-1, walking left at rows 4-5, right at 6-7.
Image DrawWalkerSheet();
// Frames A and B, one above the other.
Image DrawWatcherSheet();
