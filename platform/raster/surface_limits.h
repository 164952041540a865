// The largest surface the core allocates, whatever a caller or a file asks for.
#pragma once

#include <cstdint>

namespace raster {

inline constexpr int kMaxSurfaceSide = 16384;
// 64 Mi pixels (256 MiB): a bound on memory, since a tiny compressed file can claim any size.
inline constexpr std::int64_t kMaxSurfacePixels = std::int64_t{1} << 26;

// All bitmaps loaded from files together, with the file being read: far above the game's
// artwork (under 3 MiB), and low enough that whatever lies in bitmap/ the game stays small.
// A file that would pass it loads as a missing one.
inline constexpr std::int64_t kLoadedBitmapBudget = std::int64_t{64} << 20;
// What the live bitmaps loaded from files hold of it: LoadImageA adds their share,
// DeleteObject gives it back.
std::int64_t& LoadedBitmapBytes();

inline bool SurfaceSizeAllowed(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide &&
         width * height <= kMaxSurfacePixels;
}

}  // namespace raster
