// The completed picture: a seaside scene with something to recognise in each 80x80 part.
#pragma once

#include "tools/art/canvas.h"

inline constexpr int kPictureSize = 320;

Image DrawPicture();
