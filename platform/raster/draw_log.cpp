// One line per drawing call, for the script backend's frame record and the scene tests.
#include "platform/raster/draw_log.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/raster/objects.h"
#include "platform/raster/raster.h"

namespace raster {
namespace {

struct DrawLogState {
  bool enabled = false;
  std::vector<std::string> lines;
};

DrawLogState& Log() {
  static DrawLogState state;
  return state;
}

// Any code other than the first two is logged as SRCPAINT.
const char* RopName(plat::DWORD rop) {
  if (rop == plat::SRCCOPY) return "SRCCOPY";
  if (rop == plat::SRCAND) return "SRCAND";
  return "SRCPAINT";
}

}  // namespace

void SetDrawLogEnabled(bool enabled) { Log().enabled = enabled; }
// The live list, not a copy: the caller may clear it, and nothing here ever trims it.
std::vector<std::string>& DrawLog() { return Log().lines; }
bool DrawLogOn() { return Log().enabled; }

// Appends even when the log is off; DrawLogOn is there for callers to ask first. Both contexts
// need a bitmap, whose name goes into the line, as in "blit back 0 0 64 32 sheet 8 0 SRCCOPY".
void LogBlit(plat::HDC dst, int x, int y, int w, int h, plat::HDC src, int sx, int sy,
             plat::DWORD rop) {
  char numbers[96];
  std::snprintf(numbers, sizeof numbers, " %d %d %d %d ", x, y, w, h);
  char source[32];
  std::snprintf(source, sizeof source, " %d %d ", sx, sy);
  Log().lines.push_back("blit " + dst->bitmap->name + numbers + src->bitmap->name + source +
                        RopName(rop));
}

void LogText(plat::HDC dst, int x, int y, const char* utf8, int length) {
  char position[32];
  std::snprintf(position, sizeof position, " %d %d ", x, y);
  std::string line = "text " + dst->bitmap->name + position;
  // Copies by count, so utf8 needs no terminator, but a negative length would turn into a huge
  // size.
  line.append(utf8, static_cast<std::size_t>(length));
  Log().lines.push_back(std::move(line));
}

}  // namespace raster
