// BitBlt between 32-bit surfaces: SRCCOPY, SRCAND and SRCPAINT, clipped to both surfaces.
// Drawing into a memory bitmap goes through the frame record; a copy into a window takes only
// what changed since its last copy.
#include "platform/raster/blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/raster/draw_log.h"
#include "platform/raster/frame_record.h"
#include "platform/raster/objects.h"

namespace {

using raster::Span;

}  // namespace

namespace raster {

bool ClipBlit(const plat::GdiObject& dst, const plat::GdiObject& src, int x, int y, int w, int h,
              int sx, int sy, Span* out) {
  std::int64_t left = std::max<std::int64_t>({0, -std::int64_t{x}, -std::int64_t{sx}});
  std::int64_t top = std::max<std::int64_t>({0, -std::int64_t{y}, -std::int64_t{sy}});
  std::int64_t right =
      std::min<std::int64_t>({w, std::int64_t{dst.width} - x, std::int64_t{src.width} - sx});
  std::int64_t bottom =
      std::min<std::int64_t>({h, std::int64_t{dst.height} - y, std::int64_t{src.height} - sy});
  if (left >= right || top >= bottom) return false;
  *out = Span{static_cast<int>(x + left),     static_cast<int>(y + top),
              static_cast<int>(sx + left),    static_cast<int>(sy + top),
              static_cast<int>(right - left), static_cast<int>(bottom - top)};
  return true;
}

Span ClipSpan(const Span& span, const Rect& r) {
  const Rect d = Intersect(DestOf(span), r);
  if (IsEmpty(d)) return Span{0, 0, 0, 0, 0, 0};
  return Span{d.x, d.y, span.sx + (d.x - span.dx), span.sy + (d.y - span.dy), d.w, d.h};
}

}  // namespace raster

namespace {

template <typename Op>
void CombineRow(std::uint32_t* d, const std::uint32_t* s, int w, bool backwards, Op op) {
  if (backwards) {
    for (int i = w - 1; i >= 0; --i) d[i] = op(d[i], s[i]);
  } else {
    for (int i = 0; i < w; ++i) d[i] = op(d[i], s[i]);
  }
}

// Rows of two different surfaces never overlap, which lets the compiler vectorize freely.
template <typename Op>
void CombineDistinct(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int w, Op op) {
  for (int i = 0; i < w; ++i) d[i] = op(d[i], s[i]);
}

template <typename Op>
void CombineRows(plat::GdiObject& dst, const plat::GdiObject& src, const Span& span, Op op) {
  // Within one surface the rows run against the overlap, so no pixel is read after it is written.
  bool same = &dst == &src;
  bool upwards = same && span.dy > span.sy;
  bool backwards = same && span.dy == span.sy && span.dx > span.sx;
  for (int j = 0; j < span.h; ++j) {
    int row = upwards ? span.h - 1 - j : j;
    std::uint32_t* d =
        raster::PixelData(dst) + static_cast<std::size_t>(span.dy + row) * dst.width + span.dx;
    const std::uint32_t* s =
        raster::PixelData(src) + static_cast<std::size_t>(span.sy + row) * src.width + span.sx;
    if (same) {
      CombineRow(d, s, span.w, backwards, op);
    } else {
      CombineDistinct(d, s, span.w, op);
    }
  }
}

}  // namespace

namespace raster {

void BlitSpan(plat::GdiObject& dst, const plat::GdiObject& src, const Span& span, plat::DWORD rop) {
  if (rop == plat::SRCCOPY) {
    bool upwards = &dst == &src && span.dy > span.sy;
    for (int j = 0; j < span.h; ++j) {
      int row = upwards ? span.h - 1 - j : j;
      std::memmove(
          raster::PixelData(dst) + static_cast<std::size_t>(span.dy + row) * dst.width + span.dx,
          raster::PixelData(src) + static_cast<std::size_t>(span.sy + row) * src.width + span.sx,
          static_cast<std::size_t>(span.w) * sizeof(std::uint32_t));
    }
  } else if (rop == plat::SRCAND) {
    CombineRows(dst, src, span, [](std::uint32_t a, std::uint32_t b) { return a & b; });
  } else {
    CombineRows(dst, src, span, [](std::uint32_t a, std::uint32_t b) { return a | b; });
  }
}

}  // namespace raster

namespace plat {

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  if (rop != SRCCOPY && rop != SRCAND && rop != SRCPAINT) return FALSE;
  if (!raster::IsLiveDc(dst) || !raster::IsLiveDc(src)) return FALSE;
  if (raster::DrawLogOn()) raster::LogBlit(dst, x, y, width, height, src, srcX, srcY, rop);
  dst->drawn = true;
  // The shared 1x1 default is never drawn into: every fresh DC must still read black.
  if (dst->bitmap == raster::DefaultBitmap()) return TRUE;
  GdiObject& to = *dst->bitmap;
  GdiObject& from = *src->bitmap;
  Span span;
  if (width <= 0 || height <= 0 ||
      !raster::ClipBlit(to, from, x, y, width, height, srcX, srcY, &span))
    return TRUE;
  if (raster::RecordBlit(to, from, span, rop)) return TRUE;
  raster::Settle(from);
  raster::BeforeChange(to);
  if (to.window) {
    raster::CopyIntoWindow(to, from, span, rop);
  } else {
    raster::BlitSpan(to, from, span, rop);
    raster::NoteChange(to, raster::DestOf(span));
  }
  return TRUE;
}

}  // namespace plat
