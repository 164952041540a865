// Not built: format_checked.sh compiles it once as it is, which must pass, and once for each
// MISUSE, which the compiler must refuse as a format that does not fit its arguments.
#include "platform/platform.h"
#include "scenes/sheets.h"

void Misuse(char* buffer) {
  plat::wsprintfA(buffer, "%d/%s", 1, "a");
  DrawNumberText(0, 0, "%d", 1);
#if MISUSE == 1
  plat::wsprintfA(buffer, "%s", 1);
#elif MISUSE == 2
  plat::wsprintfA(buffer, "%d %d", 1);
#elif MISUSE == 3
  DrawNumberText(0, 0, "%s", 1);
#endif
}
