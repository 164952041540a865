// Not built: format_checked.sh compiles it once as it is, which must pass, and once for each
// MISUSE, which the compiler must refuse: a format of the code that does not fit its arguments,
// or a catalogue's text given arguments other than its conversions take.
#include "platform/platform.h"
#include "ranking/reasons.h"
#include "scenes/sheets.h"

void Misuse(char* buffer) {
  plat::wsprintfA(buffer, "%d/%s", 1, "a");
  DrawGameText(0, 0, TextPlaySeconds, 1);
  DrawGameText(0, 0, TextClearMovesPar, 1, 2);
  FormatGameText(buffer, LanguageJa, TextReasonSystem, plat::DWORD{5});
#if MISUSE == 1
  plat::wsprintfA(buffer, "%s", 1);
#elif MISUSE == 2
  plat::wsprintfA(buffer, "%d %d", 1);
#elif MISUSE == 3
  DrawGameText(0, 0, TextPlaySeconds, "1");
#elif MISUSE == 4
  DrawGameText(0, 0, TextClearMovesPar, 1);
#elif MISUSE == 5
  FormatGameText(buffer, LanguageJa, TextReasonSystem, -5);
#endif
}
