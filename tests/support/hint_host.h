// For programs that run the hint on the SDL backend's threads without a window (the threaded
// hint test, the waited-for hint bench): the two platform calls the hint makes beside the
// threads. The clock is the steady one, as SDL's is; posts are counted.
#pragma once

namespace support {

// The messages the hint's worker posted to the window so far.
int HintPostsSeen();

}  // namespace support
