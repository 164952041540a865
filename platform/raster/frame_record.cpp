// The frame record: the pending frame's operations, the previous frame's, their comparison and
// the execution of the pending frame where it differs.
#include "platform/raster/frame_record.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/raster/objects.h"
#include "platform/raster/raster.h"
#include "platform/raster/text_runs.h"

namespace raster {
namespace {

// A frame of the game makes well under a hundred calls; one that makes more than this is
// executed in parts, and the next one whole.
constexpr int kMaxOps = 512;
constexpr int kTextBytes = 16384;
// The comparison lines up at most this many operations between the common head and tail.
constexpr int kMaxAligned = 160;

enum class OpKind { Blit, Text };

struct Op {
  OpKind kind;
  Rect area;  // every pixel the operation can change
  std::uint64_t hash;
  // Blit.
  Span span;
  const plat::GdiObject* src;
  std::uint64_t srcSerial;
  std::uint64_t srcVersion;
  plat::DWORD rop;
  // Text.
  const TextRun* run;
  TextDraw draw;
  const Face* face;
  int textAt;
  int textLength;
};

struct OpList {
  int count;
  Op ops[kMaxOps];
  int textUsed;
  char text[kTextBytes];
  // Which bitmap the list drew, at which version of it just after, and whether it was whole.
  std::uint64_t owner;
  std::uint64_t version;
  bool complete;
};

// A window's last whole copy from a surface: which one, at which version of it, the window's own
// version just after, and where.
struct Mirror {
  std::uint64_t source;
  std::uint64_t sourceVersion;
  std::uint64_t ownVersion;
  Span span;
};

// What the record knows of one bitmap. serial names it for the whole run, never reused (0: the
// entry is free); version counts the changes of its pixels; changes covers all that changed
// since version changesSince; readBy marks the pending frame that reads it; presented says it
// was copied into a window, the only bitmaps worth recording; mirror is, for a window's
// surface, what it last copied whole, so the next copy can take only what changed there since.
struct Track {
  std::uint64_t serial;
  std::uint64_t version;
  std::uint64_t changesSince;
  RectList changes;
  std::uint64_t readBy;
  bool presented;
  Mirror mirror;
};

struct Recorder {
  // Indexed by GdiObject::track; entries of deleted bitmaps are reused.
  std::vector<Track> tracks;
  std::vector<std::uint32_t> freeTracks;
  bool fullRedrawKnown = false;
  bool fullRedraw = false;
  std::uint64_t serials = 0;          // the last serial given
  plat::GdiObject* target = nullptr;  // the bitmap being recorded, or null
  std::uint64_t generation = 1;
  OpList lists[2];
  int pending = 0;  // lists[pending] is being recorded, the other one is the previous frame
  std::uint8_t lengths[kMaxAligned + 1][kMaxAligned + 1];
  bool matchedOld[kMaxOps];
  bool matchedNew[kMaxOps];
};

Recorder rec;

Track& TrackOf(const plat::GdiObject& bitmap) { return rec.tracks[bitmap.track]; }

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15u + (h << 6) + (h >> 2);
  return h;
}

std::uint64_t HashBlit(const Op& op) {
  std::uint64_t h = Mix(1, op.srcSerial);
  h = Mix(h, op.srcVersion);
  h = Mix(h, op.rop);
  for (int v : {op.span.dx, op.span.dy, op.span.sx, op.span.sy, op.span.w, op.span.h})
    h = Mix(h, static_cast<std::uint32_t>(v));
  return h;
}

std::uint64_t HashText(const Op& op, const TextRun& run) {
  std::uint64_t h = Mix(2, run.hash);
  h = Mix(h, static_cast<std::uint32_t>(op.draw.x));
  h = Mix(h, static_cast<std::uint32_t>(op.draw.y));
  h = Mix(h, op.draw.rgb);
  return Mix(h, op.draw.opaque ? 0x100000000u | op.draw.bkRgb : 0);
}

bool SameOp(const OpList& a, const Op& x, const OpList& b, const Op& y) {
  if (x.hash != y.hash || x.kind != y.kind) return false;
  if (x.kind == OpKind::Blit) {
    return x.srcSerial == y.srcSerial && x.srcVersion == y.srcVersion && x.rop == y.rop &&
           SameSpan(x.span, y.span);
  }
  return x.face == y.face && x.draw.x == y.draw.x && x.draw.y == y.draw.y &&
         x.draw.rgb == y.draw.rgb && x.draw.opaque == y.draw.opaque &&
         (!x.draw.opaque || x.draw.bkRgb == y.draw.bkRgb) && x.textLength == y.textLength &&
         std::memcmp(a.text + x.textAt, b.text + y.textAt, x.textLength) == 0;
}

Rect WholeOf(const plat::GdiObject& bitmap) { return Rect{0, 0, bitmap.width, bitmap.height}; }

void ClearList(OpList& list) {
  list.count = 0;
  list.textUsed = 0;
  list.owner = 0;
  list.version = 0;
  list.complete = false;
}

// Marks which operations of the two lists pair up, in order: the common head and tail, and the
// longest common subsequence of what lies between. Unpaired operations are what changed.
void Align(const OpList& old, const OpList& now) {
  const int n = old.count, m = now.count;
  for (int i = 0; i < n; ++i) rec.matchedOld[i] = false;
  for (int j = 0; j < m; ++j) rec.matchedNew[j] = false;
  int head = 0;
  while (head < n && head < m && SameOp(old, old.ops[head], now, now.ops[head])) {
    rec.matchedOld[head] = rec.matchedNew[head] = true;
    ++head;
  }
  int tail = 0;
  while (tail < n - head && tail < m - head &&
         SameOp(old, old.ops[n - 1 - tail], now, now.ops[m - 1 - tail])) {
    rec.matchedOld[n - 1 - tail] = rec.matchedNew[m - 1 - tail] = true;
    ++tail;
  }
  const int a = n - head - tail, b = m - head - tail;
  if (a == 0 || b == 0 || a > kMaxAligned || b > kMaxAligned) return;
  // lengths[i][j]: the longest common subsequence of old[head + i ..] and now[head + j ..].
  for (int i = a; i >= 0; --i) {
    for (int j = b; j >= 0; --j) {
      if (i == a || j == b) {
        rec.lengths[i][j] = 0;
      } else if (SameOp(old, old.ops[head + i], now, now.ops[head + j])) {
        rec.lengths[i][j] = static_cast<std::uint8_t>(rec.lengths[i + 1][j + 1] + 1);
      } else {
        const std::uint8_t down = rec.lengths[i + 1][j], right = rec.lengths[i][j + 1];
        rec.lengths[i][j] = down > right ? down : right;
      }
    }
  }
  int i = 0, j = 0;
  while (i < a && j < b) {
    if (SameOp(old, old.ops[head + i], now, now.ops[head + j])) {
      rec.matchedOld[head + i++] = rec.matchedNew[head + j++] = true;
    } else if (rec.lengths[i + 1][j] >= rec.lengths[i][j + 1]) {
      ++i;
    } else {
      ++j;
    }
  }
}

// Where the pending frame can differ from the previous one. Both start with a copy that covers
// the bitmap, so a pixel that no unpaired operation touches meets the same operations, in the
// same order, from the same sources, and comes out as it is.
void DiffInto(const OpList& old, const OpList& now, RectList& damage) {
  Align(old, now);
  for (int i = 0; i < old.count; ++i) {
    if (!rec.matchedOld[i]) AddRect(damage, old.ops[i].area);
  }
  for (int j = 0; j < now.count; ++j) {
    if (!rec.matchedNew[j]) AddRect(damage, now.ops[j].area);
  }
}

void Execute(plat::GdiObject& bitmap, const Op& op, const Rect& clip) {
  if (op.kind == OpKind::Blit) {
    const Span part = ClipSpan(op.span, clip);
    if (part.w > 0 && part.h > 0) BlitSpan(bitmap, *op.src, part, op.rop);
    return;
  }
  const Rect part = Intersect(op.area, clip);
  if (!IsEmpty(part)) DrawRun(bitmap, *op.run, op.draw, part);
}

// Ends the pending frame: executes it where it differs from the previous one (or whole), and
// keeps it as the previous frame.
void Flush() {
  plat::GdiObject& bitmap = *rec.target;
  OpList& now = rec.lists[rec.pending];
  OpList& old = rec.lists[1 - rec.pending];
  const Rect whole = WholeOf(bitmap);
  RectList damage;
  ClearRects(damage);
  const bool comparable = !FullRedraw() && old.complete && old.owner == TrackOf(bitmap).serial &&
                          old.version == TrackOf(bitmap).version && now.complete;
  if (comparable) {
    DiffInto(old, now, damage);
    // Past half the picture, one pass over it all costs less than many.
    if (damage.count > 1 && 2 * AreaOf(damage) > AreaOf(whole)) {
      ClearRects(damage);
      AddRect(damage, whole);
    }
  } else {
    AddRect(damage, whole);
  }
  // Every part starts from the covering copy, so parts may be drawn in any order.
  for (int r = 0; r < damage.count; ++r) {
    for (int i = 0; i < now.count; ++i) Execute(bitmap, now.ops[i], damage.rects[r]);
  }
  for (int r = 0; r < damage.count; ++r) NoteChange(bitmap, damage.rects[r]);
  now.owner = TrackOf(bitmap).serial;
  now.version = TrackOf(bitmap).version;
  rec.pending = 1 - rec.pending;
  ClearList(rec.lists[rec.pending]);
  rec.target = nullptr;
  ++rec.generation;
}

void Start(plat::GdiObject& bitmap) {
  rec.target = &bitmap;
  OpList& now = rec.lists[rec.pending];
  ClearList(now);
  now.complete = true;
}

// A list that cannot take another operation ends here; the rest of the frame is drawn as it
// comes, and the next frame is drawn whole.
bool Full(int textBytes) {
  const OpList& now = rec.lists[rec.pending];
  return now.count == kMaxOps || now.textUsed + textBytes > kTextBytes;
}

void Overflow() {
  rec.lists[rec.pending].complete = false;
  Flush();
}

// Only what reaches a window is worth comparing with the last frame; any other bitmap is drawn
// as the calls come, so its pixels are always current.
bool Recordable(const plat::GdiObject& dst) {
  return TrackOf(dst).presented && !dst.window && !dst.stock && !FullRedraw();
}

}  // namespace

void TrackBitmap(plat::GdiObject& bitmap) {
  if (rec.freeTracks.empty()) {
    bitmap.track = static_cast<std::uint32_t>(rec.tracks.size());
    rec.tracks.emplace_back();
  } else {
    bitmap.track = rec.freeTracks.back();
    rec.freeTracks.pop_back();
  }
  Track& track = TrackOf(bitmap);
  track = Track{};
  track.serial = ++rec.serials;
}

std::uint64_t PendingGeneration() { return rec.target != nullptr ? rec.generation : 0; }

bool RecordBlit(plat::GdiObject& dst, plat::GdiObject& src, const Span& span, plat::DWORD rop) {
  if (!Recordable(dst) || &src == &dst || &src == rec.target) return false;
  if (rec.target != &dst) {
    // Only a copy that covers the bitmap whole starts a frame: what follows then depends on
    // nothing drawn before.
    if (rop != plat::SRCCOPY || !SameRect(DestOf(span), WholeOf(dst))) return false;
    if (rec.target != nullptr) Flush();
    Start(dst);
  } else if (Full(0)) {
    Overflow();
    return false;
  }
  OpList& now = rec.lists[rec.pending];
  Op& op = now.ops[now.count++];
  op = Op{};
  op.kind = OpKind::Blit;
  op.area = DestOf(span);
  op.span = span;
  op.src = &src;
  op.srcSerial = TrackOf(src).serial;
  op.srcVersion = TrackOf(src).version;
  op.rop = rop;
  op.hash = HashBlit(op);
  TrackOf(src).readBy = rec.generation;
  return true;
}

bool RecordText(plat::GdiObject& dst, const TextRun& run, const TextDraw& draw, const Rect& area) {
  if (rec.target != &dst || !Recordable(dst)) return false;
  if (Full(run.length)) {
    Overflow();
    return false;
  }
  OpList& now = rec.lists[rec.pending];
  Op& op = now.ops[now.count++];
  op = Op{};
  op.kind = OpKind::Text;
  op.area = area;
  op.run = &run;
  op.draw = draw;
  op.face = run.face;
  op.textAt = now.textUsed;
  op.textLength = run.length;
  std::memcpy(now.text + now.textUsed, run.bytes, static_cast<std::size_t>(run.length));
  now.textUsed += run.length;
  op.hash = HashText(op, run);
  PinRun(run, rec.generation);
  return true;
}

void Settle(plat::GdiObject& bitmap) {
  if (rec.target == &bitmap) Flush();
}

void BeforeChange(plat::GdiObject& bitmap) {
  if (rec.target != nullptr && (rec.target == &bitmap || TrackOf(bitmap).readBy == rec.generation))
    Flush();
}

void NoteChange(plat::GdiObject& bitmap, const Rect& r) {
  const Rect inside = Intersect(r, WholeOf(bitmap));
  if (IsEmpty(inside)) return;
  Track& track = TrackOf(bitmap);
  ++track.version;
  AddRect(track.changes, inside);
}

void ForgetBitmap(plat::GdiObject& bitmap) {
  if (rec.target == &bitmap) {
    // Nobody can read it any more: its pending drawing is simply dropped.
    rec.lists[rec.pending].complete = false;
    rec.target = nullptr;
    ClearList(rec.lists[rec.pending]);
    ++rec.generation;
  } else {
    BeforeChange(bitmap);
  }
  OpList& old = rec.lists[1 - rec.pending];
  Track& track = TrackOf(bitmap);
  if (old.owner == track.serial) ClearList(old);
  track.serial = 0;
  rec.freeTracks.push_back(bitmap.track);
}

const RectList& ChangesToPresent(const plat::GdiObject& window) { return TrackOf(window).changes; }

void ChangesPresented(plat::GdiObject& window) {
  Track& track = TrackOf(window);
  ClearRects(track.changes);
  track.changesSince = track.version;
}

void InvalidateSurface(plat::GdiObject& window) {
  TrackOf(window).mirror = Mirror{};
  NoteChange(window, WholeOf(window));
  ForgetFrames();
}

void CopyIntoWindow(plat::GdiObject& window, plat::GdiObject& src, const Span& span,
                    plat::DWORD rop) {
  Track& source = TrackOf(src);
  Mirror& mirror = TrackOf(window).mirror;
  const bool follows = rop == plat::SRCCOPY && !FullRedraw() && mirror.source == source.serial &&
                       mirror.sourceVersion == source.changesSince &&
                       mirror.ownVersion == TrackOf(window).version && SameSpan(mirror.span, span);
  if (follows) {
    for (int r = 0; r < source.changes.count; ++r) {
      const Rect from = Intersect(source.changes.rects[r], SourceOf(span));
      if (IsEmpty(from)) continue;
      const Span part{span.dx + (from.x - span.sx),
                      span.dy + (from.y - span.sy),
                      from.x,
                      from.y,
                      from.w,
                      from.h};
      BlitSpan(window, src, part, rop);
      NoteChange(window, DestOf(part));
    }
  } else {
    BlitSpan(window, src, span, rop);
    NoteChange(window, DestOf(span));
  }
  if (rop != plat::SRCCOPY || &src == &window) {
    mirror = Mirror{};
    return;
  }
  // From here on the window follows the source: what changes there next is all it needs.
  source.presented = true;
  source.changesSince = source.version;
  ClearRects(source.changes);
  mirror = Mirror{source.serial, source.version, TrackOf(window).version, span};
}

bool FullRedraw() {
  if (!rec.fullRedrawKnown) {
    const char* value = std::getenv("KOBANZA_FULL_REDRAW");
    rec.fullRedraw = value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
    rec.fullRedrawKnown = true;
  }
  return rec.fullRedraw;
}

void SetFullRedraw(bool on) {
  if (rec.target != nullptr) Flush();
  rec.fullRedraw = on;
  rec.fullRedrawKnown = true;
}

void ForgetFrames() { ClearList(rec.lists[1 - rec.pending]); }

}  // namespace raster
