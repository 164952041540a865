// The player's languages on SDL: --lang, then KOBANZA_LANG, then the environment as gettext
// reads it, and only where no locale is set SDL's view of the desktop.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/posix/posix.h"
#include "platform/sdl/sdl_backend.h"
#include "texts/texts.h"

namespace {

const char* Environment(const char* name) { return std::getenv(name); }

void AddDesktopLanguages(std::vector<std::string>* codes) {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return;
  for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
    codes->push_back(l->country == nullptr ? std::string(l->language)
                                           : std::string(l->language) + "_" + l->country);
  }
  SDL_free(locales);
}

}  // namespace

namespace plat {

DWORD GetPlayerLanguages(LPSTR buffer, DWORD size) {
  std::vector<std::string> codes;
  if (sdl::LanguageOption() != nullptr) codes.push_back(sdl::LanguageOption());
  const char* chosen = Environment("KOBANZA_LANG");
  if (chosen != nullptr && chosen[0] != '\0') {
    if (LanguageOfCode(chosen) == LanguageCount) {
      posix::Diagnose("KOBANZA_LANG takes ja or en, not '%s'; the desktop's language is spoken",
                      chosen);
    }
    codes.push_back(chosen);
  }
  const std::vector<std::string> locale = posix::GettextLanguages(Environment);
  codes.insert(codes.end(), locale.begin(), locale.end());
  if (locale.empty()) AddDesktopLanguages(&codes);
  return PackLanguageCodes(codes, buffer, static_cast<int>(size));
}

}  // namespace plat
