// The command line a packager and a terminal user expect: --help and --version answer and
// exit before any window opens. Every other argument is ignored, as the game always did.
#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl_backend.h"
#include "texts/texts.h"

namespace {

// Settles each argument as it is met, left to right, so order matters: the first help, version or
// unknown language ends the scan with an exit code. A known language is only remembered, for
// LanguageOption to hand out once the game runs.
constexpr char kHelp[] =
    "Usage: kobanza [--lang ja|en] [--help | --version]\n"
    "Kobanza, a sliding-tile picture puzzle against the clock.\n"
    "\n"
    "Arrow keys move the cursor; A slides the selected tile into the gap, starts a game\n"
    "on the title screen and goes back to it from the clear screen; H shows the hint, the\n"
    "tile a shortest solution slides next; Z or Backspace undoes the last slide; S pauses;\n"
    "D on the title screen resets the ranking; Esc quits; Alt+Enter toggles full screen.\n"
    "A click on a tile selects it, and slides it when it is beside the gap.\n"
    "\n"
    "The play screen counts the moves, undos too; the clear screen shows them beside the\n"
    "par, the fewest the board needed. A game helped by the hint is shown but not ranked,\n"
    "so the five best times stay the players' own. The hint and the par come from the\n"
    "solver's tables in patterns.dat; without them the game plays and ranks as before.\n"
    "\n"
    "  --lang L   speak L (ja or en) rather than the desktop's language (KOBANZA_LANG,\n"
    "             then LANGUAGE, LC_ALL, LC_MESSAGES, LANG)\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Where the game keeps its files, and the environment it reads: man 6 kobanza\n";

// Null until a valid --lang is read. Points into argv rather than at a copy, which works because
// argv lasts as long as the program.
const char* languageOption = nullptr;

}  // namespace

namespace sdl {

const char* LanguageOption() { return languageOption; }

// Returns -1 to let the game start; main exits at once on 0 or more.
int AnswerCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* language = nullptr;
    if (std::strcmp(argv[i], "--lang") == 0) {
      // Stepping i uses up the value, so "--lang --help" takes "--help" as the language and prints
      // no help.
      language = i + 1 < argc ? argv[++i] : "";
    } else if (std::strncmp(argv[i], "--lang=", 7) == 0) {
      // Skips the prefix's seven characters: "--lang=ja" leaves "ja".
      language = argv[i] + 7;
    }
    if (language != nullptr) {
      if (LanguageOfCode(language) == LanguageCount) {
        std::fprintf(stderr, "kobanza: --lang takes ja or en, not '%s'\n", language);
        return 2;
      }
      // The scan goes on, so the last one wins: "--lang ja --lang en" leaves "en".
      languageOption = language;
      continue;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("kobanza %s\n", KOBANZA_VERSION);
      return 0;
    }
  }
  return -1;
}

}  // namespace sdl
