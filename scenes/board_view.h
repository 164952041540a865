// The board's tiles as the title and play screens draw them; the backdrop is in scenes.h.
#pragma once

// Every cell's face in row order; the gap's cell too when the title shows the whole picture.
void DrawBoardTiles(bool includeGap);
