// The completed picture: a seaside scene with something to recognise in each 80x80 part.
#pragma once

#include "puzzle/board.h"
#include "tools/art/canvas.h"

// The picture covers the board's cells exactly.
inline constexpr int kPictureSize = kBoardPixels;

Image DrawPicture();
