// Keyboard, joystick, clock, files, random bytes and the hint's thread, forwarded to USER32,
// WINMM, KERNEL32 and BCRYPT.
#include "platform/win32/win32.h"
#include "platform/win32/win32_paths.h"

#include <bcrypt.h>

#include <cstdarg>

namespace plat {

// The leading :: matters in each forwarder here: inside plat the bare name would find this same
// function and call itself without end.
SHORT GetAsyncKeyState(int virtualKey) { return ::GetAsyncKeyState(virtualKey); }

UINT GetDoubleClickTime() { return ::GetDoubleClickTime(); }

MMRESULT joyGetPosEx(UINT joystick, JOYINFOEX* info) {
  // The cast holds because win32_layouts.cpp asserts the record's size and offsets. The system
  // reads dwSize and dwFlags, so the caller fills them in first.
  return ::joyGetPosEx(joystick, reinterpret_cast<::JOYINFOEX*>(info));
}

// The count wraps to 0 after 2^32 ms, about 49.7 days, so times are compared by unsigned
// difference: from 4294967290 to 5 is 11 ms.
DWORD timeGetTime() { return ::timeGetTime(); }

// Each successful call needs a timeEndPeriod with the same period.
MMRESULT timeBeginPeriod(UINT period) { return ::timeBeginPeriod(period); }

MMRESULT timeEndPeriod(UINT period) { return ::timeEndPeriod(period); }

void GetLocalTime(SYSTEMTIME* time) { ::GetLocalTime(reinterpret_cast<::SYSTEMTIME*>(time)); }

// The game's names are mapped to where its files live; installed data is opened as it is,
// never written and never created.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD disposition, DWORD flags, HANDLE templateFile) {
  std::wstring path;
  bool readOnly = false;
  // A null or empty name fails here too. The error is set by hand because Locate sets none of its
  // own for it.
  if (!win32::Locate(name, &path, &readOnly)) {
    ::SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (readOnly) {
    // The disposition is tested as well as the access, since CREATE_ALWAYS empties an existing
    // file even when only GENERIC_READ is asked for.
    if ((access & GENERIC_WRITE) != 0 || disposition == CREATE_ALWAYS ||
        disposition == CREATE_NEW) {
      ::SetLastError(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
    // OPEN_ALWAYS would create a missing file; turned into OPEN_EXISTING, it makes the open fail
    // instead.
    disposition = OPEN_EXISTING;
  }
  return ::CreateFileW(path.c_str(), access, shareMode,
                       reinterpret_cast<::LPSECURITY_ATTRIBUTES>(security), disposition, flags,
                       templateFile);
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* done, LPOVERLAPPED overlapped) {
  // At the end of a file this succeeds with *done at 0, so callers check the count as well as the
  // result.
  return ::ReadFile(file, buffer, size, reinterpret_cast<::DWORD*>(done),
                    reinterpret_cast<::LPOVERLAPPED>(overlapped));
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* done, LPOVERLAPPED overlapped) {
  return ::WriteFile(file, buffer, size, reinterpret_cast<::DWORD*>(done),
                     reinterpret_cast<::LPOVERLAPPED>(overlapped));
}

BOOL FlushFileBuffers(HANDLE file) { return ::FlushFileBuffers(file); }

BOOL CloseHandle(HANDLE object) { return ::CloseHandle(object); }

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  std::wstring source, target;
  bool sourceReadOnly = false, targetReadOnly = false;
  // Both names are resolved before anything moves, so a bad target leaves the source where it was.
  if (!win32::Locate(from, &source, &sourceReadOnly) ||
      !win32::Locate(to, &target, &targetReadOnly)) {
    ::SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  // The source counts too, because a move takes the file away from its old place.
  if (sourceReadOnly || targetReadOnly) {
    ::SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return ::MoveFileExW(source.c_str(), target.c_str(), flags);
}

BOOL DeleteFileA(LPCSTR name) {
  std::wstring path;
  bool readOnly = false;
  if (!win32::Locate(name, &path, &readOnly)) {
    ::SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (readOnly) {
    ::SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return ::DeleteFileW(path.c_str());
}

// Narrow copies this record member by member, but FILETIME is also passed by pointer, in
// GetSystemTimeAsFileTime.
static_assert(sizeof(WIN32_FIND_DATAA) == sizeof(::WIN32_FIND_DATAA));
static_assert(sizeof(FILETIME) == sizeof(::FILETIME));

}  // namespace plat

namespace {

// The wide entry as the game reads it: its name in the game's code page.
void Narrow(const ::WIN32_FIND_DATAW& wide, plat::WIN32_FIND_DATAA* out) {
  *out = {};
  out->dwFileAttributes = wide.dwFileAttributes;
  out->ftCreationTime = {wide.ftCreationTime.dwLowDateTime, wide.ftCreationTime.dwHighDateTime};
  out->ftLastAccessTime = {wide.ftLastAccessTime.dwLowDateTime,
                           wide.ftLastAccessTime.dwHighDateTime};
  out->ftLastWriteTime = {wide.ftLastWriteTime.dwLowDateTime, wide.ftLastWriteTime.dwHighDateTime};
  // The size is high * 2^32 + low: 5368709120 bytes are high 1 and low 1073741824.
  out->nFileSizeHigh = wide.nFileSizeHigh;
  out->nFileSizeLow = wide.nFileSizeLow;
  // The length -1 converts the terminator too. A name can outgrow the field: 130 double-byte
  // characters and the terminator need 261 bytes, one more than the system's 260.
  if (::WideCharToMultiByte(932, 0, wide.cFileName, -1, out->cFileName, sizeof out->cFileName,
                            nullptr, nullptr) == 0) {
    // A failed conversion may leave part of a name behind, so the entry gets an empty one.
    out->cFileName[0] = '\0';
  }
}

}  // namespace

namespace plat {

// The pattern is one of the game's names, found where its files live.
HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* found) {
  std::wstring path;
  bool readOnly = false;
  // readOnly is ignored, since a search writes nothing.
  if (!win32::Locate(pattern, &path, &readOnly)) {
    ::SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  ::WIN32_FIND_DATAW wide;
  HANDLE find = ::FindFirstFileW(path.c_str(), &wide);
  // On failure the caller's record is left untouched.
  if (find != INVALID_HANDLE_VALUE) Narrow(wide, found);
  return find;
}

BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* found) {
  ::WIN32_FIND_DATAW wide;
  // The end of the listing also comes back as FALSE, with ERROR_NO_MORE_FILES as the last error.
  if (!::FindNextFileW(find, &wide)) return FALSE;
  Narrow(wide, found);
  return TRUE;
}

// Search handles are closed here, not with CloseHandle.
BOOL FindClose(HANDLE find) { return ::FindClose(find); }

// Failure is a null handle, unlike CreateFileA's INVALID_HANDLE_VALUE. Closing the handle does not
// stop the thread.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, std::size_t stackSize,
                    LPTHREAD_START_ROUTINE start, void* parameter, DWORD flags, DWORD* threadId) {
  // On x86_64 the system's thread routine has the same calling convention as ours.
  return ::CreateThread(reinterpret_cast<::LPSECURITY_ATTRIBUTES>(security), stackSize,
                        reinterpret_cast<::LPTHREAD_START_ROUTINE>(start), parameter, flags,
                        reinterpret_cast<::DWORD*>(threadId));
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState,
                    LPCSTR name) {
  // The name is a kernel object's, not a file's, so it does not go through Locate.
  return ::CreateEventA(reinterpret_cast<::LPSECURITY_ATTRIBUTES>(security), manualReset,
                        initialState, name);
}

BOOL SetEvent(HANDLE event) { return ::SetEvent(event); }

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) {
  // A wait that succeeds on an auto-reset event also resets it, so one SetEvent releases one
  // waiter.
  return ::WaitForSingleObject(object, milliseconds);
}

BOOL SetThreadPriority(HANDLE thread, int priority) {
  return ::SetThreadPriority(thread, priority);
}

void GetSystemTimeAsFileTime(FILETIME* now) {
  ::GetSystemTimeAsFileTime(reinterpret_cast<::FILETIME*>(now));
}

LONG BCryptGenRandom(void* algorithm, BYTE* buffer, ULONG size, ULONG flags) {
  // The result is a status, not a BOOL: 0 means success.
  return ::BCryptGenRandom(static_cast<::BCRYPT_ALG_HANDLE>(algorithm), buffer, size, flags);
}

void Sleep(DWORD milliseconds) { ::Sleep(milliseconds); }

DWORD GetLastError() { return ::GetLastError(); }

void SetLastError(DWORD error) { ::SetLastError(error); }

DWORD GetCurrentProcessId() { return ::GetCurrentProcessId(); }

DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size) {
  // With a 2-byte buffer, the value "1" returns 1, while "12" returns 3, the size needed with the
  // terminator.
  return ::GetEnvironmentVariableA(name, buffer, size);
}

void OutputDebugStringA(LPCSTR text) { ::OutputDebugStringA(text); }

int lstrlenA(LPCSTR text) { return ::lstrlenA(text); }

// The system's formatter writes at most 1024 bytes.
int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args) {
  return ::wvsprintfA(buffer, format, args);
}

int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  // The variadic call cannot be forwarded as it is, so the arguments go on as a va_list. The count
  // returned leaves out the terminator.
  int written = ::wvsprintfA(buffer, format, args);
  va_end(args);
  return written;
}

}  // namespace plat
