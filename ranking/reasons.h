// Why a file operation failed, in words: one table from the system's error codes to the
// catalogues' texts, read by the failure boxes and the stderr lines.
#pragma once

#include "platform/platform.h"
#include "texts/text_format.h"
#include "texts/texts.h"

// Room for any reason, an unknown error's code included.
inline constexpr int kReasonSize = 256;

// A text of the catalogues in language with its arguments put in, into out; a call whose
// arguments do not fit the text's conversions does not compile.
// Not a literal format: TextFormat checked it against Args.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
template <typename... Args>
void FormatGameText(char* out, Language language, TextFormatOf<Args...> format, Args... args) {
  plat::wsprintfA(out, GameTextIn(language, format.id), args...);
}
#pragma GCC diagnostic pop

// The reason for error in language, into out (kReasonSize bytes).
void FormatReason(Language language, plat::DWORD error, char* out);

// The reason in English, as the stderr lines speak whatever the player's language.
struct EnglishReason {
  char text[kReasonSize];
};
EnglishReason ReasonInEnglish(plat::DWORD error);

// A line for stderr, its format checked against its arguments by the compiler. The error stays
// for the caller's GetLastError, whatever the line's output does to it.
__attribute__((format(printf, 2, 3))) void ReportLine(plat::DWORD error, const char* format, ...);
