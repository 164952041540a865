// The live-handle registry and the stock objects every DC starts from.
#include "platform/raster/objects.h"

#include "platform/raster/frame_record.h"

#include <unordered_set>

#include "platform/raster/surface_limits.h"

namespace raster {
namespace {

// Keeps the sets of live handles, builds the shared stock objects, and sets up DCs and bitmaps. A
// handle is live while its address is in a set; the lookup compares addresses without reading
// through them, so a stale pointer can be tested. Stock objects are built and registered on first
// use, and a DC holds them both after InitDc and after ReleaseSelections.
struct Registry {
  std::unordered_set<const void*> objects;
  std::unordered_set<const void*> dcs;
};

Registry& Live() {
  static Registry registry;
  return registry;
}

plat::GdiObject MakeStockBrush(plat::COLORREF color) {
  plat::GdiObject brush{};
  brush.kind = ObjectKind::Brush;
  brush.stock = true;
  brush.color = color;
  return brush;
}

// The stock brushes in GetStockObject's order: white, light gray, gray, dark gray, black, null.
constexpr int kStockBrushCount = 6;

struct StockObjects {
  plat::GdiObject defaultBitmap;
  plat::GdiObject defaultFont;
  plat::GdiObject brushes[kStockBrushCount];
};

StockObjects& Stock() {
  // Built once and never deleted, so pointers to stock objects stay valid. The initialiser inserts
  // through Live() directly, because IsLiveObject would call Stock() again before it has finished.
  static StockObjects* stock = [] {
    auto* s = new StockObjects{};
    InitBitmap(&s->defaultBitmap, 1, 1, 0x000000, kNoSurfaceName);
    // Set after InitBitmap, which clears the flag.
    s->defaultBitmap.stock = true;
    s->defaultFont.kind = ObjectKind::Font;
    s->defaultFont.stock = true;
    s->defaultFont.fontHeight = 16;
    s->defaultFont.fontWeight = 400;
    const plat::COLORREF colors[kStockBrushCount] = {0xFFFFFF, 0xC0C0C0, 0x808080,
                                                     0x404040, 0x000000, 0x000000};
    for (int i = 0; i < kStockBrushCount; ++i) s->brushes[i] = MakeStockBrush(colors[i]);
    Live().objects.insert(&s->defaultBitmap);
    Live().objects.insert(&s->defaultFont);
    for (auto& brush : s->brushes) Live().objects.insert(&brush);
    return s;
  }();
  return *stock;
}

}  // namespace

void RegisterObject(plat::GdiObject* object) { Live().objects.insert(object); }
void UnregisterObject(plat::GdiObject* object) { Live().objects.erase(object); }
bool IsLiveObject(const void* object) {
  Stock();
  return object != nullptr && Live().objects.count(object) != 0;
}

void RegisterDc(plat::DeviceContext* dc) { Live().dcs.insert(dc); }
void UnregisterDc(plat::DeviceContext* dc) { Live().dcs.erase(dc); }
bool IsLiveDc(const void* dc) { return dc != nullptr && Live().dcs.count(dc) != 0; }

plat::GdiObject* DefaultBitmap() { return &Stock().defaultBitmap; }
plat::GdiObject* DefaultFont() { return &Stock().defaultFont; }
plat::GdiObject* StockBrush(int index) {
  if (index < 0 || index >= kStockBrushCount) return nullptr;
  return &Stock().brushes[index];
}

// Overwrites the DC without lowering any count, so a DC that holds selections has to go through
// ReleaseSelections first.
void InitDc(plat::DeviceContext* dc, DcKind kind, plat::HWND window) {
  *dc = plat::DeviceContext{};
  dc->kind = kind;
  dc->window = window;
  dc->bitmap = DefaultBitmap();
  dc->font = DefaultFont();
  dc->brush = StockBrush(plat::WHITE_BRUSH);
  dc->bkMode = plat::OPAQUE;
  dc->textColor = 0x000000;
  dc->bkColor = 0xFFFFFF;
}

void ReleaseSelections(plat::DeviceContext* dc) {
  for (plat::GdiObject* held : {dc->bitmap, dc->font, dc->brush}) {
    // Stock objects carry no counts, so there is nothing to give back for them.
    if (held == nullptr || held->stock) continue;
    --held->selections;
    if (held->selectedInto == dc) held->selectedInto = nullptr;
  }
  // Leaves no pointer to an object that may now be deleted.
  dc->bitmap = DefaultBitmap();
  dc->font = DefaultFont();
  dc->brush = StockBrush(plat::WHITE_BRUSH);
}

void InitBitmap(plat::GdiObject* bitmap, int width, int height, std::uint32_t fill,
                const char* name) {
  bitmap->kind = ObjectKind::Bitmap;
  bitmap->stock = false;
  bitmap->width = width;
  bitmap->height = height;
  // The size is not checked here: a negative side would turn into a huge count, so
  // CreateCompatibleBitmap asks SurfaceSizeAllowed first. Pixel (x, y) is at y * width + x.
  bitmap->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
  bitmap->name = name;
  bitmap->selectedInto = nullptr;
  bitmap->selections = 0;
  bitmap->offered = nullptr;
  bitmap->window = false;
  TrackBitmap(*bitmap);
  bitmap->budgeted = 0;
}

// Returned by reference, so callers change the one running total in place.
std::int64_t& LoadedBitmapBytes() {
  static std::int64_t bytes = 0;
  return bytes;
}

}  // namespace raster
