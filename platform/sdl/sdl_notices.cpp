// The backend's own notice: sheets that could not be loaded, told in a box when nobody reads
// stderr. The game's own failures come through MessageBoxA like its other boxes.
#include <unistd.h>

#include <string>

#include "platform/posix/posix.h"
#include "platform/sdl/sdl_backend.h"

namespace sdl {

void TellLoadFailures() {
  const std::string failed = core::TakeLoadFailures();
  if (failed.empty() || isatty(STDERR_FILENO)) return;
  ShowBoxUtf8("Kobanza",
              "次の画像を読み込めませんでした。\n" + failed + "\nゲームを入れ直してください。",
              plat::MB_OK | plat::MB_ICONWARNING);
}

}  // namespace sdl
