// Memory DCs and the objects selected into them: bitmaps, fonts, brushes.
#include <cstdint>

#include "platform/raster/frame_record.h"
#include "platform/raster/objects.h"
#include "platform/raster/surface_limits.h"

namespace {

// Makes and frees memory DCs and bitmaps, and swaps what a DC holds. A handle passed in is looked
// up in the live registry before it is read, and a failed check comes back as null, FALSE, 0 or
// kInvalidColor. Selection counts link the calls: SelectObject moves them, DeleteDC gives them
// back, and DeleteObject refuses an object whose count is above 0.
constexpr plat::COLORREF kInvalidColor = 0xFFFFFFFF;
constexpr int kSystemFont = 13;
constexpr int kDefaultGuiFont = 17;

bool IsMemoryDc(plat::HDC dc) { return raster::IsLiveDc(dc) && dc->kind == raster::DcKind::Memory; }

plat::GdiObject* SelectBitmap(plat::HDC dc, plat::GdiObject* bitmap) {
  if (dc->kind != raster::DcKind::Memory) return nullptr;
  plat::GdiObject* previous = dc->bitmap;
  // Has to come before the ownership check: a bitmap already held here has selectedInto set and
  // would be refused.
  if (bitmap == previous) return previous;
  // A bitmap lives in one DC at a time; the shared 1x1 default is the exception.
  if (!bitmap->stock && bitmap->selectedInto != nullptr) return nullptr;
  if (!previous->stock) {
    previous->selectedInto = nullptr;
    --previous->selections;
  }
  if (!bitmap->stock) {
    bitmap->selectedInto = dc;
    ++bitmap->selections;
  }
  dc->bitmap = bitmap;
  return previous;
}

// slot is the DC's own font or brush field, so assigning it changes the DC. One font or brush may
// sit in several DCs, so it has a count and no owner.
plat::GdiObject* Swap(plat::GdiObject*& slot, plat::GdiObject* object) {
  plat::GdiObject* previous = slot;
  if (object == previous) return previous;
  if (!previous->stock) --previous->selections;
  if (!object->stock) ++object->selections;
  slot = object;
  return previous;
}

}  // namespace

namespace plat {

HDC CreateCompatibleDC(HDC dc) {
  if (dc != nullptr && !raster::IsLiveDc(dc)) return nullptr;
  auto* memory = new DeviceContext;
  raster::InitDc(memory, raster::DcKind::Memory, nullptr);
  raster::RegisterDc(memory);
  return memory;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (!raster::IsLiveDc(dc) || !raster::SurfaceSizeAllowed(width, height)) return nullptr;
  auto* bitmap = new GdiObject{};
  raster::InitBitmap(bitmap, width, height, 0x000000, raster::kBackSurfaceName);
  raster::RegisterObject(bitmap);
  return bitmap;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  if (!raster::IsLiveDc(dc) || !raster::IsLiveObject(object)) return nullptr;
  switch (object->kind) {
    case raster::ObjectKind::Bitmap:
      return SelectBitmap(dc, object);
    case raster::ObjectKind::Font:
      return Swap(dc->font, object);
    case raster::ObjectKind::Brush:
      return Swap(dc->brush, object);
  }
  return nullptr;
}

BOOL DeleteDC(HDC dc) {
  if (!IsMemoryDc(dc)) return FALSE;
  // Without this, held objects would keep a count that no DC can give back, and DeleteObject would
  // refuse them from then on.
  raster::ReleaseSelections(dc);
  raster::UnregisterDc(dc);
  delete dc;
  return TRUE;
}

// Stock objects are never freed; an object still selected into a DC stays, as on Windows.
BOOL DeleteObject(HGDIOBJ object) {
  if (!raster::IsLiveObject(object)) return FALSE;
  if (object->stock) return TRUE;
  if (object->selections > 0) return FALSE;
  // Runs while the pixels still exist, since pending drawing that reads this bitmap lands here.
  if (object->kind == raster::ObjectKind::Bitmap) raster::ForgetBitmap(*object);
  raster::UnregisterObject(object);
  raster::LoadedBitmapBytes() -= object->budgeted;
  delete object;
  return TRUE;
}

HGDIOBJ GetStockObject(int object) {
  // Both numbers give the same font; any other goes to StockBrush, which returns null outside 0 to
  // 5.
  if (object == kSystemFont || object == kDefaultGuiFont) return raster::DefaultFont();
  return raster::StockBrush(object);
}

int SetBkMode(HDC dc, int mode) {
  if (!raster::IsLiveDc(dc) || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = dc->bkMode;
  dc->bkMode = mode;
  return previous;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  if (!raster::IsLiveDc(dc)) return kInvalidColor;
  COLORREF previous = dc->textColor;
  dc->textColor = color;
  return previous;
}

}  // namespace plat
