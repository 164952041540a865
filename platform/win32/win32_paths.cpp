// Where the game's files live on Windows: the rule from the exe's own folder, never the
// working directory, and the names the game passes mapped to UTF-16 paths, so a folder whose
// name the ANSI code page cannot spell still works.
#include "platform/win32/win32_paths.h"
#include "platform/win32/win32_view.h"

#include <knownfolders.h>
#include <shlobj.h>

#include "platform/home/file_rule.h"
#include "texts/texts.h"

namespace win32 {

namespace {

constexpr UINT kShiftJis = 932;
std::wstring loadFailures;

std::wstring Widen(const std::string& text, UINT codePage) {
  if (text.empty()) return std::wstring();
  const int size =
      ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) {
    ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          size);
  }
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                          nullptr, nullptr);
  }
  return text;
}

std::wstring ExeFolder() {
  std::wstring path(32768, L'\0');
  const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  if (length == 0 || length >= path.size()) return std::wstring();
  path.resize(length);
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring RoamingAppData() {
  PWSTR folder = nullptr;
  std::wstring result;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder))) {
    result = folder;
  }
  ::CoTaskMemFree(folder);
  return result;
}

bool IsFile(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsAbsolute(const std::string& name) {
  return (name.size() >= 2 && name[1] == ':') || (!name.empty() && name[0] == '\\');
}

// The game's names use backslashes already; a slash is read as one too.
std::string GameName(LPCSTR name) {
  std::string text = name;
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return text;
}

}  // namespace

void ChooseFileRule() {
  const std::wstring exe = ExeFolder();
  home::FileRule rule;
  rule.separator = '\\';
  rule.dataDir = Utf8(exe);
  if (exe.empty() || !IsFile(exe + L"\\" + Widen(home::kPortableMarker, CP_UTF8))) {
    rule.installed = true;
    const std::wstring appData = RoamingAppData();
    if (!appData.empty()) rule.playerDir = Utf8(appData + L"\\Kobanza");
  }
  home::UseFileRule(rule);
}

bool Locate(LPCSTR name, std::wstring* path, bool* readOnly) {
  *readOnly = false;
  if (name == nullptr || name[0] == '\0') return false;
  // The game's names are code page 932 bytes; the rule works on UTF-8.
  const std::string utf8 = Utf8(Widen(GameName(name), kShiftJis));
  if (IsAbsolute(utf8)) {
    *path = Widen(utf8, CP_UTF8);
    return true;
  }
  home::Located located;
  if (!home::Locate(utf8, &located)) return false;
  *path = Widen(located.path, CP_UTF8);
  *readOnly = located.readOnly;
  return true;
}

namespace {

// The seed is always a whole table: the template's whole 24-byte records, zeros past them.
bool WriteSeed(const std::wstring& templatePath, const std::wstring& seed) {
  constexpr DWORD kRecord = 24, kTable = 5 * kRecord;
  char bytes[kTable] = {};
  ::HANDLE from = ::CreateFileW(templatePath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (from == INVALID_HANDLE_VALUE) return false;
  DWORD done = 0;
  const bool read = ::GetFileType(from) == FILE_TYPE_DISK &&
                    ::ReadFile(from, bytes, kTable, &done, nullptr) && done > 0;
  const DWORD error = ::GetLastError();
  ::CloseHandle(from);
  if (!read) {
    ::SetLastError(done == 0 && error == 0 ? ERROR_HANDLE_EOF : error);
    return false;
  }
  for (DWORD i = done / kRecord * kRecord; i < kTable; ++i) bytes[i] = 0;
  ::HANDLE to = ::CreateFileW(seed.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (to == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  const bool written =
      ::WriteFile(to, bytes, kTable, &put, nullptr) && put == kTable && ::FlushFileBuffers(to);
  const DWORD writeError = ::GetLastError();
  ::CloseHandle(to);
  ::SetLastError(writeError);
  return written;
}

// Why a picture did not load, in the player's words: the file as it stands now, since
// LoadImageW leaves no reason of its own. A file there and readable is not a picture the
// system can read.
TextId PictureReason(const std::wstring& path) {
  if (path.empty()) return TextReasonPathNotFound;
  const ::DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    switch (::GetLastError()) {
      case ERROR_PATH_NOT_FOUND:
        return TextReasonPathNotFound;
      case ERROR_ACCESS_DENIED:
        return TextReasonAccessDenied;
      default:
        return TextReasonFileNotFound;
    }
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return TextReasonNotRegular;
  const ::HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return ::GetLastError() == ERROR_SHARING_VIOLATION ? TextReasonSharing : TextReasonAccessDenied;
  }
  ::CloseHandle(file);
  return TextReasonDamaged;
}

}  // namespace

void NoteLoadFailure(const std::wstring& path) {
  const std::wstring shown = path.empty() ? L"bitmap" : path;
  if (loadFailures.find(L"\n" + shown + L" (") != std::wstring::npos) return;
  loadFailures += L"\n" + shown + L" (" + Widen(GameTextUtf8(PictureReason(path)), CP_UTF8) + L")";
}

void TellLoadFailures(::HWND owner) {
  if (loadFailures.empty()) return;
  const std::wstring text = Widen(GameTextUtf8(TextPicturesNotLoaded), CP_UTF8) + loadFailures +
                            L"\n" + Widen(GameTextUtf8(TextPicturesReinstall), CP_UTF8);
  loadFailures.clear();
  ::MessageBoxW(owner, text.c_str(), L"Kobanza", MB_OK | MB_ICONWARNING);
  ReturnFromBox(owner);
}

}  // namespace win32

namespace plat {

BOOL PreparePlayerFile(LPCSTR name, LPCSTR templateName) {
  home::SetPlayerFile(win32::Utf8(win32::Widen(win32::GameName(name), 932)));
  if (!home::CurrentFileRule().installed) return TRUE;
  std::wstring path, templatePath;
  bool readOnly = false;
  if (!win32::Locate(name, &path, &readOnly) ||
      !win32::Locate(templateName, &templatePath, &readOnly)) {
    ::SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const std::wstring folder = win32::Widen(home::PlayerFolder(), CP_UTF8);
  if (!::CreateDirectoryW(folder.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
    return FALSE;
  }
  if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return TRUE;
  // The copy is whole before it takes the name, and never replaces a ranking that appeared
  // meanwhile; it is the player's to write, whatever the installed template's attributes.
  const std::wstring seed = path + L".seed";
  ::DeleteFileW(seed.c_str());
  bool seeded = win32::WriteSeed(templatePath, seed) &&
                (::MoveFileExW(seed.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH) ||
                 ::GetLastError() == ERROR_ALREADY_EXISTS);
  const DWORD error = ::GetLastError();
  ::DeleteFileW(seed.c_str());
  ::SetLastError(error);
  return seeded;
}

DWORD GetFullPathNameA(LPCSTR name, DWORD size, LPSTR buffer, LPSTR* filePart) {
  std::wstring path;
  bool readOnly = false;
  if (!win32::Locate(name, &path, &readOnly)) {
    ::SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  std::wstring full(32768, L'\0');
  const DWORD length =
      ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length == 0 || length >= full.size()) return 0;
  // In the game's code page, for its box.
  const int needed = ::WideCharToMultiByte(932, 0, full.data(), static_cast<int>(length), nullptr,
                                           0, nullptr, nullptr);
  if (needed <= 0) return 0;
  if (buffer == nullptr || static_cast<DWORD>(needed) >= size)
    return static_cast<DWORD>(needed) + 1;
  ::WideCharToMultiByte(932, 0, full.data(), static_cast<int>(length), buffer, needed, nullptr,
                        nullptr);
  buffer[needed] = '\0';
  if (filePart != nullptr) {
    // A double-byte character's second byte may be a backslash's: it is stepped over whole.
    char* last = buffer;
    for (char* p = buffer; *p != '\0'; ++p) {
      if (::IsDBCSLeadByteEx(932, static_cast<BYTE>(*p)) && p[1] != '\0') {
        ++p;
      } else if (*p == '\\') {
        last = p + 1;
      }
    }
    *filePart = last;
  }
  return static_cast<DWORD>(needed);
}

}  // namespace plat
