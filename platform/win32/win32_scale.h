// The window's whole scale on a monitor, free of the system's headers so it is tested on the
// build machine.
#pragma once

namespace win32 {

inline constexpr int kBaseDpi = 96;

// The largest scale, 1 to 4, at which the client area takes at most 80% of the monitor's work
// area. A monitor whose DPI asks for more (200% and a small work area) gets its own factor as
// long as the client area still fits the work area whole, so the game is never drawn smaller
// than the system's own boxes beside it.
int WindowScale(int clientWidth, int clientHeight, int workWidth, int workHeight, int dpi);

}  // namespace win32
