// Where the game's files live on Windows. Private to the win32 backend.
#pragma once

#include <string>

#include "platform/win32/win32.h"

namespace win32 {

// Once at start: portable when the marker lies beside the exe (found with
// GetModuleFileNameW), otherwise installed, the player's file in %APPDATA%\Kobanza.
void ChooseFileRule();

// The path a name the game passes is opened under, as UTF-16 for the system's W calls.
// readOnly is set for installed data. False when the name has no place.
bool Locate(LPCSTR name, std::wstring* path, bool* readOnly);

// For a sheet that could not be loaded, and once the window is up: one box naming every file
// that failed, where it was looked for and why.
void NoteLoadFailure(const std::wstring& path);
void TellLoadFailures(::HWND owner);

}  // namespace win32
