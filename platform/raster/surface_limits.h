// The largest surface the core allocates, whatever a caller or a file asks for.
#pragma once

#include <cstdint>

namespace core {

inline constexpr int kMaxSurfaceSide = 16384;
// 64 Mi pixels (256 MiB): a bound on memory, since a tiny compressed file can claim any size.
inline constexpr std::int64_t kMaxSurfacePixels = std::int64_t{1} << 26;

inline bool SurfaceSizeAllowed(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide &&
         width * height <= kMaxSurfacePixels;
}

}  // namespace core
