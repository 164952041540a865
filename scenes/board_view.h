// The board's tiles as the title and play screens draw them.
#pragma once

// Every cell's face in row order; the gap's cell too when the title shows the whole picture.
void DrawBoardTiles(bool includeGap);
