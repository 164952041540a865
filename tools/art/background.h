// The full-screen background: the night-blue panel, and a quiet border of stars and a
// sleeping seaside village where nothing else lands.
#pragma once

#include "scenes/layout.h"
#include "tools/art/canvas.h"

Image DrawBackgroundSheet();
