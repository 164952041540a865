// Memory DCs and the objects selected into them: bitmaps, fonts, brushes.
#include <cstdint>

#include "platform/raster/frame_record.h"
#include "platform/raster/objects.h"
#include "platform/raster/surface_limits.h"

namespace {

constexpr plat::COLORREF kInvalidColor = 0xFFFFFFFF;
constexpr int kSystemFont = 13;
constexpr int kDefaultGuiFont = 17;

bool IsMemoryDc(plat::HDC dc) { return core::IsLiveDc(dc) && dc->kind == core::DcKind::Memory; }

plat::GdiObject* SelectBitmap(plat::HDC dc, plat::GdiObject* bitmap) {
  if (dc->kind != core::DcKind::Memory) return nullptr;
  plat::GdiObject* previous = dc->bitmap;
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
  if (dc != nullptr && !core::IsLiveDc(dc)) return nullptr;
  auto* memory = new DeviceContext;
  core::InitDc(memory, core::DcKind::Memory, nullptr);
  core::RegisterDc(memory);
  return memory;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (!core::IsLiveDc(dc) || !core::SurfaceSizeAllowed(width, height)) return nullptr;
  auto* bitmap = new GdiObject{};
  core::InitBitmap(bitmap, width, height, 0x000000, core::kBackSurfaceName);
  core::RegisterObject(bitmap);
  return bitmap;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  if (!core::IsLiveDc(dc) || !core::IsLiveObject(object)) return nullptr;
  switch (object->kind) {
    case core::ObjectKind::Bitmap:
      return SelectBitmap(dc, object);
    case core::ObjectKind::Font:
      return Swap(dc->font, object);
    case core::ObjectKind::Brush:
      return Swap(dc->brush, object);
  }
  return nullptr;
}

BOOL DeleteDC(HDC dc) {
  if (!IsMemoryDc(dc)) return FALSE;
  core::ReleaseSelections(dc);
  core::UnregisterDc(dc);
  delete dc;
  return TRUE;
}

// Stock objects are never freed; an object still selected into a DC stays, as on Windows.
BOOL DeleteObject(HGDIOBJ object) {
  if (!core::IsLiveObject(object)) return FALSE;
  if (object->stock) return TRUE;
  if (object->selections > 0) return FALSE;
  if (object->kind == core::ObjectKind::Bitmap) core::ForgetBitmap(*object);
  core::UnregisterObject(object);
  core::LoadedBitmapBytes() -= object->budgeted;
  delete object;
  return TRUE;
}

HGDIOBJ GetStockObject(int object) {
  if (object == kSystemFont || object == kDefaultGuiFont) return core::DefaultFont();
  return core::StockBrush(object);
}

int SetBkMode(HDC dc, int mode) {
  if (!core::IsLiveDc(dc) || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = dc->bkMode;
  dc->bkMode = mode;
  return previous;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  if (!core::IsLiveDc(dc)) return kInvalidColor;
  COLORREF previous = dc->textColor;
  dc->textColor = color;
  return previous;
}

}  // namespace plat
