// The POSIX side shared by the non-Windows backends: files and their locks, LoadImageA's file
// reading, the local time, TextOutA with its code page and font lookup. Besides the operations of
// platform.h, the backends and tests reach these.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace posix {

// How many files are open for writing now; read from any thread, so that ending the process
// can wait for a save under way.
int WritesOpen();

// The Windows error that tells the player the same as errno: each its own reason.
plat::DWORD ErrorFromErrno(int error);

// The real date and time in the local time zone.
void ReadLocalTime(plat::SYSTEMTIME* out);

// One line on stderr, "kobanza: " and the formatted text, for a failure the game itself
// cannot tell (a sheet that cannot be loaded, no Japanese face). Off until the sdl backend
// turns it on, so that tests and the replay driver keep their stderr to themselves.
void SetDiagnostics(bool on);
void Diagnose(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The sheets that could not be loaded, one "path (reason)" a line, kept for a backend that can
// tell the player in a box. Noted by LoadImageA; taken (and emptied) by the sdl backend.
void NoteLoadFailure(const std::string& line);
std::string TakeLoadFailures();

// The face file that a CreateFontA face name resolves to: for Japanese (SHIFTJIS_CHARSET) the
// face itself when it is installed and shows Japanese, else the Japanese fallback; for any other
// charset the face when it shows Latin, else the Latin fallback.
std::string ResolveFontFile(const char* faceName, bool japanese = true);
// True once a lookup found no face that shows Japanese.
bool JapaneseFaceMissing();
// Code page 932 bytes to UTF-8 (invalid bytes become U+FFFD).
std::string Cp932ToUtf8(const char* text, int length);

// The languages gettext would look for messages in, most wanted first, read through get (getenv
// or a test's table): LANGUAGE's list, unless the locale is C or POSIX; then the locale's own
// language, the first of LC_ALL, LC_MESSAGES and LANG that is set. "C" when only the plain
// locale is set; empty when no locale variable is set at all, so the desktop's setting decides.
std::vector<std::string> GettextLanguages(const char* (*get)(const char* name));

}  // namespace posix
