// The player's languages on Windows: --lang on the command line, then KOBANZA_LANG, then the
// user's UI languages (the display language, not the regional format).
#include "platform/win32/win32.h"

#include <shellapi.h>

#include <string>
#include <vector>

#include "texts/texts.h"

namespace {

std::string Narrow(const wchar_t* code) {
  std::string out;
  // Language names are ASCII tags ("ja-JP"); anything else names no catalogue.
  for (; *code != L'\0'; ++code) out += *code < 0x80 ? static_cast<char>(*code) : '?';
  return out;
}

void AddOption(std::vector<std::string>* codes) {
  int count = 0;
  wchar_t** args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (args == nullptr) return;
  for (int i = 1; i < count; ++i) {
    const std::wstring arg = args[i];
    if (arg == L"--lang" && i + 1 < count) codes->push_back(Narrow(args[i + 1]));
    if (arg.rfind(L"--lang=", 0) == 0) codes->push_back(Narrow(args[i] + 7));
  }
  ::LocalFree(args);
}

void AddEnvironment(std::vector<std::string>* codes) {
  wchar_t value[64];
  const DWORD length = ::GetEnvironmentVariableW(L"KOBANZA_LANG", value, 64);
  if (length > 0 && length < 64) codes->push_back(Narrow(value));
}

void AddUserLanguages(std::vector<std::string>* codes) {
  ULONG count = 0, size = 0;
  if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) {
    return;
  }
  std::vector<wchar_t> names(size);
  if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) return;
  for (const wchar_t* name = names.data(); *name != L'\0'; name += wcslen(name) + 1) {
    codes->push_back(Narrow(name));
  }
}

}  // namespace

namespace plat {

DWORD GetPlayerLanguages(LPSTR buffer, DWORD size) {
  std::vector<std::string> codes;
  AddOption(&codes);
  AddEnvironment(&codes);
  AddUserLanguages(&codes);
  return PackLanguageCodes(codes, buffer, static_cast<int>(size));
}

}  // namespace plat
