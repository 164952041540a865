// The full-screen background: the night-blue panel, and a quiet border of stars and a
// sleeping seaside village where nothing else lands.
#pragma once

#include "tools/art/canvas.h"

inline constexpr int kScreenW = 678;
inline constexpr int kScreenH = 416;

Image DrawBackgroundSheet();
