// The right-hand panel's sheets: digits, headings, label and marker; the clear banner;
// the icons with the title strip.
#pragma once

#include "texts/texts.h"
#include "tools/art/canvas.h"

// The sheets with words, lettered in language.
Image DrawGlyphsSheet(Language language);
Image DrawClearSheet(Language language);
Image DrawIconsSheet();
