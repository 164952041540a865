// The one animation clock of every screen: the frame count's phase in 40, and the windows of it
// that blink the cursor and step the mascots.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kPhasePeriod = 40;

// Whether the phase lies in 1..last.
constexpr bool PhaseIn(std::uint32_t frameCount, std::uint32_t last) {
  const std::uint32_t phase = frameCount % kPhasePeriod;
  return phase >= 1 && phase <= last;
}

// Frames until PhaseIn(frameCount, last) next changes.
constexpr std::uint32_t FramesUntilPhaseEdge(std::uint32_t frameCount, std::uint32_t last) {
  const std::uint32_t phase = frameCount % kPhasePeriod;
  if (phase == 0) return 1;
  return phase <= last ? last + 1 - phase : kPhasePeriod + 1 - phase;
}
