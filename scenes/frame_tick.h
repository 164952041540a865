// One frame of the game: count, poll, run the current scene, present.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Whenever the frame gate lets a frame through.
void FrameTick();
// A frame the loop slept through, run on waking: the same logic at the time it was due, with no
// input since the last poll, nothing drawn and nothing presented. Only while the scene has said
// its picture stays as it is.
void QuietFrameTick(plat::DWORD due);
// The clock reading the current frame runs at; the scenes time by it, never by the clock itself.
plat::DWORD FrameTime();
// False during a quiet frame: the drawing helpers then draw nothing.
bool FrameDrawn();
// For a world without input: how many frames from now the picture first differs from the one
// just presented (1: the very next frame), when frames fall due at firstDue, firstDue + period,
// ... Asked after each drawn frame.
std::uint32_t FramesUntilPictureChanges(plat::DWORD firstDue, plat::DWORD period);
