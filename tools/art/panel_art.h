// The right-hand panel's sheets: digits, headings, label and marker; the clear banner;
// the icons with the title strip.
#pragma once

#include "tools/art/canvas.h"

Image DrawGlyphsSheet();
Image DrawClearSheet();
Image DrawIconsSheet();
