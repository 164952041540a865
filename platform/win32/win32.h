// Private to the win32 backend: our header first, then the system's, and the handle casts.
// platform.h must come before windows.h, whose macros would otherwise rewrite its constants;
// after this point only the system's spellings of constants are used.
#pragma once

#include "platform/platform.h"

#if !defined(__x86_64__)
#error "The win32 backend relies on x86_64 layouts and calling convention"
#endif

// The system declares its own WinMain, a C function with other parameter types, which the
// compiler will not overload with the game's; it is declared here under another name instead.
#define WinMain SystemWinMainUnused
#include <windows.h>
// mmsystem.h needs the types of windows.h.
#include <mmsystem.h>
#undef WinMain

namespace win32 {

// Our handle types are opaque pointers to incomplete structs; the system's are pointers too,
// so a handle crosses the boundary unchanged.
template <class To, class From>
To As(From handle) {
  static_assert(sizeof(To) == sizeof(From));
  return reinterpret_cast<To>(handle);
}

}  // namespace win32
