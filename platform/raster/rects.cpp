// Rectangle arithmetic and the merging rectangle list.
#include "platform/raster/rects.h"

namespace raster {
namespace {

// Intersects and bounds rectangles, and folds new ones into a short list. x + w and y + h are the
// first column and row outside a rectangle. AddRect picks an entry by Meets, or by CheapestMerge
// when the list is full, and absorbs it through Bounds and RemoveAt.
int Min(int a, int b) { return a < b ? a : b; }
int Max(int a, int b) { return a > b ? a : b; }

// Overlapping or sharing an edge: merging those never covers a pixel neither had.
bool Meets(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// The last entry fills the gap, so the order is not kept.
void RemoveAt(RectList& list, int i) { list.rects[i] = list.rects[--list.count]; }

// The rectangle whose merge with r adds the fewest pixels that neither covers.
int CheapestMerge(const RectList& list, const Rect& r) {
  int best = 0;
  // -1 means no cost yet. Real costs are not negative, as AddRect calls this only when no entry
  // meets r.
  std::int64_t bestCost = -1;
  for (int i = 0; i < list.count; ++i) {
    const Rect& e = list.rects[i];
    const std::int64_t cost = AreaOf(Bounds(e, r)) - AreaOf(e) - AreaOf(r);
    if (bestCost < 0 || cost < bestCost) {
      best = i;
      bestCost = cost;
    }
  }
  return best;
}

}  // namespace

Rect Intersect(const Rect& a, const Rect& b) {
  const int x0 = Max(a.x, b.x), y0 = Max(a.y, b.y);
  const int x1 = Min(a.x + a.w, b.x + b.w), y1 = Min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return Rect{0, 0, 0, 0};
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

Rect Bounds(const Rect& a, const Rect& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  const int x0 = Min(a.x, b.x), y0 = Min(a.y, b.y);
  const int x1 = Max(a.x + a.w, b.x + b.w), y1 = Max(a.y + a.h, b.y + b.h);
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

void AddRect(RectList& list, Rect r) {
  if (IsEmpty(r)) return;
  // A grown r can reach entries it missed before, so the search restarts: x spans 0-10 and 30-40
  // in one row, joined by 10-30, end as 0-40. Each merge removes an entry, so the loop ends.
  for (;;) {
    int met = -1;
    for (int i = 0; i < list.count && met < 0; ++i) {
      if (Meets(list.rects[i], r)) met = i;
    }
    if (met < 0 && list.count == RectList::kMaxRects) met = CheapestMerge(list, r);
    if (met < 0) break;
    r = Bounds(list.rects[met], r);
    RemoveAt(list, met);
  }
  // There is room here, since a full list has just lost an entry to a merge.
  list.rects[list.count++] = r;
}

std::int64_t AreaOf(const RectList& list) {
  std::int64_t area = 0;
  for (int i = 0; i < list.count; ++i) area += AreaOf(list.rects[i]);
  return area;
}

}  // namespace raster
