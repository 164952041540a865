// The frame record. Drawing into a memory bitmap that starts with a copy covering it whole is
// kept back until something reads the bitmap (the copy into the window, as a rule). Then it is
// compared with the previous frame's drawing, and only where the two differ is it executed;
// elsewhere the bitmap already holds what it would draw. Anything the comparison cannot vouch
// for (a bitmap changed behind the record's back, a record that overflowed, the reference
// path) draws the frame whole. Private to the platform, apart from what raster.h makes public.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "platform/raster/blit.h"
#include "platform/raster/rects.h"
#include "platform/raster/text.h"

namespace raster {

// A new bitmap gets its entry in the record's table of what changed where; ForgetBitmap
// ends it.
void TrackBitmap(plat::GdiObject& bitmap);

// Before a blit or a text draws: true when the record took the call, which
// then draws later: the destination is a memory bitmap, it is being recorded or this blit
// covers it whole, and the source is another surface.
bool RecordBlit(plat::GdiObject& dst, plat::GdiObject& src, const Span& span, plat::DWORD rop);
bool RecordText(plat::GdiObject& dst, const TextRun& run, const TextDraw& draw, const Rect& area);

// The bitmap's pending drawing lands now, before its pixels are read.
void Settle(plat::GdiObject& bitmap);
// The bitmap is about to change outside the record: pending drawing that reads it or draws into
// it lands first.
void BeforeChange(plat::GdiObject& bitmap);
// The bitmap's pixels changed in r (clipped to it).
void NoteChange(plat::GdiObject& bitmap, const Rect& r);
// The bitmap is being deleted: its pending drawing is dropped, drawing that reads it lands.
void ForgetBitmap(plat::GdiObject& bitmap);

// The copy into a window's surface (SRCCOPY from the same place as last time): only what
// changed in the source since then is copied. Any other copy is done whole.
void CopyIntoWindow(plat::GdiObject& window, plat::GdiObject& src, const Span& span,
                    plat::DWORD rop);

// Where a window's surface changed since the last frame was presented, and the hand-off: from
// here on changes count from this frame. Around the backend's present.
const RectList& ChangesToPresent(const plat::GdiObject& window);
void ChangesPresented(plat::GdiObject& window);
// The screen no longer shows the window's picture: the next copy is whole and all of it counts
// as changed.
void InvalidateSurface(plat::GdiObject& window);

// The generation of the frame being recorded; 0 when none is.
std::uint64_t PendingGeneration();

}  // namespace raster
