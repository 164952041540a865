// The entry function, the message loop and the frame pacing.
#pragma once

#include <cstdint>

#include "platform/platform.h"

inline constexpr std::uint32_t kFrameRate = 60;

// True when a frame is due now; framesPerSecond 0 switches pacing off.
bool FrameGate(std::uint32_t framesPerSecond);
// The same rule at a given clock reading.
bool FrameGateAt(plat::DWORD now, std::uint32_t framesPerSecond);
// Milliseconds until the gate lets the next frame through (0 when due).
plat::DWORD FrameWaitTime();
// Forgets the gate's first-call state; for tests that run several games in one process.
void ResetFrameGate();
