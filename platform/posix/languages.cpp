// The player's languages as gettext reads them from the environment, and the list the game
// takes them in.
#include <cstring>

#include "platform/posix/posix.h"

namespace posix {

namespace {

bool Set(const char* value) { return value != nullptr && value[0] != '\0'; }

std::vector<std::string> Split(const char* list) {
  std::vector<std::string> out;
  std::string code;
  for (const char* c = list;; ++c) {
    if (*c == ':' || *c == '\0') {
      if (!code.empty()) out.push_back(code);
      code.clear();
      if (*c == '\0') return out;
    } else {
      code += *c;
    }
  }
}

}  // namespace

std::vector<std::string> GettextLanguages(const char* (*get)(const char* name)) {
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (Set(get(name))) {
      locale = get(name);
      break;
    }
  }
  // No locale set is the C locale for gettext too, but then the desktop is asked instead:
  // off Linux the environment is seldom where the player's language is set.
  if (locale == nullptr) {
    if (Set(get("LANGUAGE"))) return {"C"};
    return {};
  }
  const bool plain = std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0 ||
                     std::strncmp(locale, "C.", 2) == 0;
  if (plain) return {"C"};
  // LANGUAGE's list replaces the locale's language rather than coming before it.
  if (Set(get("LANGUAGE"))) return Split(get("LANGUAGE"));
  return {locale};
}

}  // namespace posix
