// The reasons' table. Each language words them as its box needs: Japanese as whole sentences,
// English as clauses that the stderr lines and the English box both wrap.
#include "ranking/reasons.h"

#include <cstdarg>

namespace {

// Turns a system error code into words by a linear search of one table, whose text ids are looked
// up in the wanted language. FormatReason does the search and ReasonInEnglish runs it with the
// language fixed. ReportLine stands apart from the table: it formats a caller's line, sends it out
// and sets the error last.
struct ReasonText {
  plat::DWORD error;
  TextId text;
};

// Both disk-full codes share one text; a code listed twice would take its first row.
constexpr ReasonText kReasons[] = {
    {plat::ERROR_FILE_NOT_FOUND, TextReasonFileNotFound},
    {plat::ERROR_PATH_NOT_FOUND, TextReasonPathNotFound},
    {plat::ERROR_DIRECTORY, TextReasonDirectory},
    {plat::ERROR_CANT_RESOLVE_FILENAME, TextReasonLinkLoop},
    {plat::ERROR_FILENAME_EXCED_RANGE, TextReasonNameTooLong},
    {plat::ERROR_FILE_TOO_LARGE, TextReasonFileTooLarge},
    {plat::ERROR_HANDLE_EOF, TextReasonFileEmpty},
    {plat::ERROR_FILE_CORRUPT, TextReasonFileShort},
    {plat::ERROR_ACCESS_DENIED, TextReasonAccessDenied},
    {plat::ERROR_WRITE_PROTECT, TextReasonWriteProtect},
    {plat::ERROR_SHARING_VIOLATION, TextReasonSharing},
    {plat::ERROR_HANDLE_DISK_FULL, TextReasonDiskFull},
    {plat::ERROR_DISK_FULL, TextReasonDiskFull},
    {plat::ERROR_BAD_FILE_TYPE, TextReasonNotRegular},
    {plat::ERROR_TOO_MANY_OPEN_FILES, TextReasonTooManyFiles},
    {plat::ERROR_INVALID_DATA, TextReasonDamaged},
};

}  // namespace

void FormatReason(Language language, plat::DWORD error, char* out) {
  for (const ReasonText& reason : kReasons) {
    if (reason.error == error) {
      // Passed through %s so that a percent sign in the text is copied, not read as a conversion.
      plat::wsprintfA(out, "%s", GameTextIn(language, reason.text));
      return;
    }
  }
  // No row matched, so the general text carries the error number itself.
  FormatGameText(out, language, TextReasonSystem, error);
}

EnglishReason ReasonInEnglish(plat::DWORD error) {
  EnglishReason reason;
  FormatReason(LanguageEn, error, reason.text);
  return reason;
}

void ReportLine(plat::DWORD error, const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  plat::wvsprintfA(line, format, args);
  va_end(args);
  plat::OutputDebugStringA(line);
  // Must stay after the output call, which may change the last error.
  plat::SetLastError(error);
}
