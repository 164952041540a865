// Rectangles of pixels, and short lists of disjoint ones that say where a surface changed.
// Public to the backends, which present only what changed.
#pragma once

#include <cstdint>

namespace raster {

struct Rect {
  int x;
  int y;
  int w;
  int h;
};

inline bool IsEmpty(const Rect& r) { return r.w <= 0 || r.h <= 0; }
inline std::int64_t AreaOf(const Rect& r) {
  return IsEmpty(r) ? 0 : std::int64_t{r.w} * std::int64_t{r.h};
}
inline bool SameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
// The pixels both cover (empty when none).
Rect Intersect(const Rect& a, const Rect& b);
// The smallest rectangle holding both; an empty one adds nothing.
Rect Bounds(const Rect& a, const Rect& b);

// At most kMaxRects disjoint rectangles. Adding one that overlaps or touches others merges
// them into their bounds, and a full list merges where that adds least, so the list always
// covers everything added, and sometimes a little more.
struct RectList {
  static constexpr int kMaxRects = 16;
  int count;
  Rect rects[kMaxRects];
};

inline void ClearRects(RectList& list) { list.count = 0; }
void AddRect(RectList& list, Rect r);
std::int64_t AreaOf(const RectList& list);

}  // namespace raster
