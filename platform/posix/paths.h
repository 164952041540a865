// Windows paths as the game passes them, read on POSIX. Private to the core.
#pragma once

#include <cstddef>

namespace core {

inline constexpr std::size_t kMaxPath = 4096;

// Copies path into out with every backslash read as a separator. False for a null, empty or
// over-long path, so nothing is ever opened under a truncated name.
bool ToPosixPath(const char* path, char (&out)[kMaxPath]);

}  // namespace core
