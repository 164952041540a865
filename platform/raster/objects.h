// The records behind the core's handles (windows, device contexts, GDI objects) and the
// registry that tells a live handle from a stale or foreign pointer. Private to the core.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace raster {

enum class ObjectKind { Bitmap, Font, Brush };
enum class DcKind { Memory, Window, Screen };

// Names the draw log gives a bitmap's surface.
inline constexpr const char* kWindowSurfaceName = "window";
inline constexpr const char* kBackSurfaceName = "back";
inline constexpr const char* kNoSurfaceName = "none";

}  // namespace raster

struct plat::GdiObject {
  raster::ObjectKind kind;
  bool stock;
  // Bitmap: 0x00RRGGBB pixels, top row first.
  int width;
  int height;
  std::vector<std::uint32_t> pixels;
  // A window's surface draws into the buffer its backend offered when the window was made
  // (backend_hooks.h), in place of pixels.
  std::uint32_t* offered;
  std::string name;
  // Bytes a bitmap loaded from a file holds of the budget all of them share (surface_limits.h).
  std::int64_t budgeted;
  plat::DeviceContext* selectedInto;
  // How many DCs hold this object; a held object is not deleted.
  int selections;
  // Font: as CreateFontA was given it; the face name in CP932 bytes.
  int fontHeight;
  int fontWeight;
  bool fontJapanese;  // asked for with SHIFTJIS_CHARSET
  std::string faceName;
  // Brush.
  plat::COLORREF color;
  // Bitmap: where the frame record keeps what changed in it (frame_record.h), and whether it is
  // a window's surface.
  std::uint32_t track;
  bool window;
};

struct plat::DeviceContext {
  raster::DcKind kind;
  plat::HWND window;
  plat::GdiObject* bitmap;
  plat::GdiObject* font;
  plat::GdiObject* brush;
  int bkMode;
  plat::COLORREF textColor;
  plat::COLORREF bkColor;
  bool drawn;
};

struct plat::Window {
  plat::WNDPROC proc;
  int clientWidth;
  int clientHeight;
  bool visible;
  bool destroying;
  plat::GdiObject surface;
  plat::DeviceContext dc;
};

namespace raster {

// Live-handle registry: only registered pointers are ever dereferenced.
void RegisterObject(plat::GdiObject* object);
void UnregisterObject(plat::GdiObject* object);
bool IsLiveObject(const void* object);
void RegisterDc(plat::DeviceContext* dc);
void UnregisterDc(plat::DeviceContext* dc);
bool IsLiveDc(const void* dc);
bool IsLiveWindow(const void* window);

// The 1x1 monochrome bitmap every new memory DC starts with; shared, never freed.
plat::GdiObject* DefaultBitmap();
// The font a DC draws with before one is selected.
plat::GdiObject* DefaultFont();
plat::GdiObject* StockBrush(int index);

// A DC in its initial state, holding the default bitmap.
void InitDc(plat::DeviceContext* dc, DcKind kind, plat::HWND window);
// Lets go of the bitmap, font and brush a DC holds, before the DC goes away.
void ReleaseSelections(plat::DeviceContext* dc);
// Sets up a bitmap record of the given size, filled with one value.
void InitBitmap(plat::GdiObject* bitmap, int width, int height, std::uint32_t fill,
                const char* name);

// The pixels a bitmap draws into: its own, or the buffer offered to a window's surface.
inline std::uint32_t* PixelData(plat::GdiObject& bitmap) {
  return bitmap.offered != nullptr ? bitmap.offered : bitmap.pixels.data();
}
inline const std::uint32_t* PixelData(const plat::GdiObject& bitmap) {
  return bitmap.offered != nullptr ? bitmap.offered : bitmap.pixels.data();
}

// Drops queued messages addressed to a window that is going away.
void PurgeMessages(plat::HWND window);

}  // namespace raster
