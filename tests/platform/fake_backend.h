// A recording stand-in for the sdl/script backend hooks, so the core is tested on its own.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace fake {

struct BackendLog {
  std::vector<std::string> calls;  // "created 678x416 Kobanza", "show 5", "present", ...
  int pumps = 0;
  std::vector<plat::DWORD> waits;
  // Posted to the queue by the next PumpEvents / WaitEvents (then cleared).
  std::vector<plat::UINT> pendingOnPump;
  std::vector<plat::UINT> pendingOnWait;
};

BackendLog& Log();
void Reset();

}  // namespace fake
