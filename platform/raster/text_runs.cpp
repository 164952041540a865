// The shaped-run cache: a fixed set of runs, the least recently used one replaced, none that the
// pending frame still has to draw.
#include "platform/raster/text_runs.h"

#include <cstring>

#include "platform/raster/frame_record.h"

namespace raster {
namespace {

// Far more distinct texts than any screen of the game shows at once.
constexpr int kRunCount = 48;

// Static storage starts zeroed, so a null face marks a slot never used and the first lookup needs
// no setup. The clock counts ShapeText's successful calls, not time.
struct RunCache {
  TextRun runs[kRunCount];
  std::uint64_t clock;
};

RunCache cache;

std::uint64_t HashOf(const Face* face, TextDecoder decode, const char* text, std::size_t length) {
  std::uint64_t h = 0xCBF29CE484222325u;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001B3u; };
  mix(reinterpret_cast<std::uintptr_t>(face));
  mix(reinterpret_cast<std::uintptr_t>(decode));
  for (std::size_t i = 0; i < length; ++i) mix(static_cast<unsigned char>(text[i]));
  return h;
}

// The hash only screens candidates; the byte comparison decides, so two texts with equal hashes
// never share a run.
TextRun* Find(std::uint64_t hash, const Face* face, TextDecoder decode, const char* text,
              std::size_t length) {
  for (TextRun& run : cache.runs) {
    if (run.face == face && run.hash == hash && run.decode == decode &&
        run.length == static_cast<int>(length) && std::memcmp(run.bytes, text, length) == 0) {
      return &run;
    }
  }
  return nullptr;
}

TextRun* FreeSlot() {
  const std::uint64_t pending = PendingGeneration();
  TextRun* oldest = nullptr;
  for (TextRun& run : cache.runs) {
    if (run.face == nullptr) return &run;
    // Zero means no frame is pending. Unpinned runs hold zero too, so without the first test they
    // would all be skipped then.
    if (pending != 0 && run.pinnedBy == pending) continue;
    if (oldest == nullptr || run.lastUse < oldest->lastUse) oldest = &run;
  }
  return oldest;
}

void Shape(TextRun& run, Face* face, const char* text, std::size_t length, TextDecoder decode) {
  run.face = face;
  run.decode = decode;
  run.length = static_cast<int>(length);
  std::memcpy(run.bytes, text, length);
  run.ascender = Ascender(face);
  run.cellHeight = Ascender(face) + Descender(face);
  run.ink = Rect{0, 0, 0, 0};
  run.pinnedBy = 0;
  char32_t cps[kMaxRunBytes];
  const char* rest = text;
  std::size_t left = length;
  std::size_t count = 0;
  // Each pass must take bytes or yield code points, or this would not end. DecodeUtf8 yields at
  // most one per byte, so cps is large enough for it.
  while (left > 0 && count < static_cast<std::size_t>(kMaxRunBytes))
    count += decode(rest, left, cps + count, kMaxRunBytes - count);
  int pen = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Glyph& glyph = GlyphFor(face, cps[i]);
    run.glyphs[i] = &glyph;
    run.penX[i] = pen;
    // Rows count down from the cell's top: an ascender of 12 and a glyph top of 9 put the ink at
    // row 3.
    run.ink = Bounds(run.ink,
                     Rect{pen + glyph.left, run.ascender - glyph.top, glyph.width, glyph.height});
    pen += glyph.advance;
  }
  run.glyphCount = static_cast<int>(count);
  run.advance = pen;
}

}  // namespace

// The returned run may be reshaped for another text by a later call unless PinRun protects it.
const TextRun* ShapeText(Face* face, const char* text, std::size_t length, TextDecoder decode) {
  if (length > static_cast<std::size_t>(kMaxRunBytes)) return nullptr;
  const std::uint64_t hash = HashOf(face, decode, text, length);
  TextRun* run = Find(hash, face, decode, text, length);
  if (run == nullptr) {
    run = FreeSlot();
    if (run == nullptr) return nullptr;
    Shape(*run, face, text, length, decode);
    run->hash = hash;
  }
  run->lastUse = ++cache.clock;
  return run;
}

// The run must be an element of the cache: its index is taken from its address, which also gives
// write access to the const run.
void PinRun(const TextRun& run, std::uint64_t generation) {
  cache.runs[&run - cache.runs].pinnedBy = generation;
}

}  // namespace raster
