// The window's scale: the comfortable share of the work area, raised to the monitor's DPI factor.
#include "platform/win32/win32_scale.h"

#include "platform/sdl/view_logic.h"

namespace win32 {

int WindowScale(int clientWidth, int clientHeight, int workWidth, int workHeight, int dpi) {
  const int comfortable = view::StartScale(clientWidth, clientHeight, workWidth, workHeight);
  int byDpi = dpi / kBaseDpi;
  if (byDpi > view::kMaxScale) byDpi = view::kMaxScale;
  while (byDpi > comfortable &&
         (clientWidth * byDpi > workWidth || clientHeight * byDpi > workHeight)) {
    --byDpi;
  }
  return byDpi > comfortable ? byDpi : comfortable;
}

}  // namespace win32
