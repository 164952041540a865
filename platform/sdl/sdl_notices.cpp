// The backend's own notice: sheets that could not be loaded, or no Japanese face, told in a
// box when nobody reads stderr. The game's own failures come through MessageBoxA like its other
// boxes.
#include <unistd.h>

#include <string>

#include "platform/posix/posix.h"
#include "platform/sdl/sdl_backend.h"
#include "texts/texts.h"

namespace sdl {

void TellLoadFailures() {
  const std::string failed = posix::TakeLoadFailures();
  const bool noFace = posix::JapaneseFaceMissing();
  if ((failed.empty() && !noFace) || isatty(STDERR_FILENO)) return;
  static bool told = false;
  if (told) return;
  told = true;
  if (noFace) {
    // Japanese would show as empty boxes here, so this one box speaks English.
    std::string text = GameTextUtf8In(LanguageEn, TextNoJapaneseFace);
    if (!failed.empty()) {
      text += std::string("\n") + GameTextUtf8In(LanguageEn, TextPicturesNotLoaded) + "\n" + failed;
    }
    ShowBoxUtf8("Kobanza", text, plat::MB_OK | plat::MB_ICONWARNING);
    return;
  }
  ShowBoxUtf8("Kobanza",
              std::string(GameTextUtf8(TextPicturesNotLoaded)) + "\n" + failed + "\n" +
                  GameTextUtf8(TextPicturesReinstall),
              plat::MB_OK | plat::MB_ICONWARNING);
}

}  // namespace sdl
