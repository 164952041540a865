// The draw log's switch and its line writers. Private to the core.
#pragma once

#include "platform/platform.h"

namespace raster {

bool DrawLogOn();
void LogBlit(plat::HDC dst, int x, int y, int w, int h, plat::HDC src, int sx, int sy,
             plat::DWORD rop);
void LogText(plat::HDC dst, int x, int y, const char* utf8, int length);

}  // namespace raster
