// The pixel work of BitBlt, for the frame record, which runs blits later and in parts. Private
// to the platform.
#pragma once

#include "platform/platform.h"
#include "platform/raster/rects.h"

namespace raster {

// A blit's rectangle as it lands: destination and source corners and the size, inside both.
struct Span {
  int dx, dy, sx, sy, w, h;
};

inline Rect DestOf(const Span& s) { return Rect{s.dx, s.dy, s.w, s.h}; }
inline Rect SourceOf(const Span& s) { return Rect{s.sx, s.sy, s.w, s.h}; }
inline bool SameSpan(const Span& a, const Span& b) {
  return a.dx == b.dx && a.dy == b.dy && a.sx == b.sx && a.sy == b.sy && a.w == b.w && a.h == b.h;
}

// The part of the w x h rectangle whose pixels lie inside both surfaces; false when none do.
bool ClipBlit(const plat::GdiObject& dst, const plat::GdiObject& src, int x, int y, int w, int h,
              int sx, int sy, Span* out);
// The part of a span whose destination lies in r (w or h 0 when none).
Span ClipSpan(const Span& span, const Rect& r);
// SRCCOPY, SRCAND or SRCPAINT over the span.
void BlitSpan(plat::GdiObject& dst, const plat::GdiObject& src, const Span& span, plat::DWORD rop);

}  // namespace raster
