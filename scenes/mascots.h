// The two mascots: the walker's cycle on the play screen, and their poses elsewhere.
#pragma once

#include <cstdint>

struct MascotState {
  std::int32_t walkerX;
  std::int32_t walkerY;
  std::int32_t walkerDx;
  std::int32_t bounceCount;
  std::int32_t walkerRow;
  std::int32_t rowStep;
  std::int32_t walkerIcon;
  std::int32_t watcherIcon;
  std::int32_t restMark;
  std::int32_t resting;
};

extern MascotState mascotState;

void InitMascots();
void StepMascots();
void DrawMascots();
void DrawTitleMascots();
void DrawClearMascots();
// True for frame A of the shared two-frame phase.
bool MascotFrameA(std::uint32_t frameCount);
// Frames from frameCount on until the phase shows the other mascot frame (1 to 21).
std::uint32_t FramesUntilMascotFrameChanges(std::uint32_t frameCount);
// Frames until the play screen's mascots look different, for a world without input; the rest's
// icons change only with the seconds, which the play scene counts itself.
std::uint32_t FramesUntilMascotsChange();
