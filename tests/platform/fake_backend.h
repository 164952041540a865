// A recording stand-in for the sdl/script backend hooks, so the core is tested on its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace fake {

// What one PresentFrame call handed over.
struct PresentedFrame {
  std::int64_t changedArea;
  int changedRects;
  bool whole;
};

struct BackendLog {
  std::vector<std::string> calls;  // "created 678x416 at 50,50 Kobanza", "show 5", "present", ...
  std::vector<PresentedFrame> frames;
  int pumps = 0;
  std::vector<plat::DWORD> waits;
  // Posted to the queue by the next PumpEvents / WaitEvents (then cleared).
  std::vector<plat::UINT> pendingOnPump;
  std::vector<plat::UINT> pendingOnWait;
};

BackendLog& Log();
void Reset();

// The buffer the window's picture lives in, offered at its creation; it outlives Reset and
// the window, as a backend's would.
struct Picture {
  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
  // A test can make the backend refuse the next window.
  bool refuse = false;
};
Picture& WindowPicture();

}  // namespace fake
