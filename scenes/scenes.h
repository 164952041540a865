// The three scenes' update-and-draw operations, run by the frame tick.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// One of them per frame tick (the title and then play on the start).
void DrawTitleScene();
void DrawPlayScene();
void DrawClearScene();

// Each scene's answer to the frame tick's question: in how many frames, with no input, its
// picture first differs from the one just drawn. The play scene's clock needs the frames' times.
std::uint32_t TitleFramesUntilChange();
std::uint32_t PlayFramesUntilChange(plat::DWORD firstDue, plat::DWORD period);
std::uint32_t ClearFramesUntilChange();

// The play scene's seconds timer and its drawing.
void TickSecondsTimer();
void DrawPlayField();

// The clear scene's ranking step: a reset when one was asked for, else the result's entry
// on the first run and the panel; the title runs it too, for a reset.
void UpdateRanking();
void DrawRankingPanel();

// The background and the board's frame, the start of the three screens.
void DrawBackdrop();
