// The three scenes' update-and-draw operations, run by the frame tick.
#pragma once

void DrawTitleScene();
void DrawPlayScene();
void DrawClearScene();

// The play scene's seconds timer and its drawing.
void TickSecondsTimer();
void DrawPlayField();
