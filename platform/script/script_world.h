// The virtual world the script sets up and the game's polls read: clock, keys, joystick
// and the queue of message-box answers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "platform/script/script_calendar.h"

namespace script {

// Back to a fresh world: clock at startMs, the calendar at its default from then on, no key
// down, no joystick, no answers.
void ResetWorld(plat::DWORD startMs);
void AdvanceClock(plat::DWORD ms);
// The calendar reads this time now and runs on with the clock.
void SetCalendar(CalendarMs now);
void SetKey(int virtualKey, bool down);
void SetJoystick(bool present, std::uint32_t x, std::uint32_t y, std::uint32_t buttons);
void QueueAnswer(int answer, plat::DWORD delayMs, int line);

// With a box open and no answer queued, reads on until an answer comes: files, keys, the
// clock and activation still work meanwhile; anything else is an error, as is the end.
void ReadUntilAnswer(const std::string& caption);

// The game waits timeoutMs with frames pending and nothing queued: the clock moves on to the
// frames' due times, no further than the script's frames reach.
void SleepThroughFrames(plat::DWORD timeoutMs);

}  // namespace script
