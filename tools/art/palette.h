// The colours that several sheets share, so that images sit exactly on what lies beneath.
#pragma once

#include "tools/art/canvas.h"

// The calm, flat night blue of the right-hand panel: every opaque image that lands there
// carries it as its own background.
inline constexpr Rgb kPanel{18, 26, 58};
// The game's text colour, drawn by the program itself.
inline constexpr Rgb kTextCyan{0, 200, 255};
inline constexpr Rgb kInk{12, 14, 30};
inline constexpr Rgb kGold{255, 212, 92};
inline constexpr Rgb kGoldDeep{232, 140, 40};
inline constexpr Rgb kCream{252, 246, 228};
inline constexpr Rgb kNavy{26, 36, 80};
