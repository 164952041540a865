// The board's sheets: the frame with its empty board, the tile faces and the cursor.
#pragma once

#include "puzzle/board.h"
#include "tools/art/canvas.h"

inline constexpr int kCell = kCellSize;

Image DrawFrameSheet();
// Sixteen faces in one row; face t is the picture's cell (t mod 4, t div 4) with badge t + 1.
Image DrawTilesSheet(const Image& picture);
// Image at x 0, mask at x 80: the mask is black on the frame, white elsewhere.
Image DrawCursorSheet();
