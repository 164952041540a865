// The process entry: hands the game's WinMain what the system's entry would have, the module
// handle, the command line after the program's name and the show command of STARTUPINFO.
// Entering through main keeps the system's own WinMain, a different function, out of the way.
#include "platform/win32/win32.h"
#include "platform/win32/win32_paths.h"

namespace {

// Skips the program's name, quoted or not, and the blanks after it, as the system's startup
// code does for WinMain.
char* ArgumentsAfterProgramName(char* commandLine) {
  char* p = commandLine;
  if (*p == '"') {
    ++p;
    while (*p != '\0' && *p != '"') ++p;
    if (*p == '"') ++p;
  } else {
    while (*p != '\0' && *p != ' ' && *p != '\t') ++p;
  }
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

int StartupShowCommand() {
  ::STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  ::GetStartupInfoA(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
}

}  // namespace

int main() {
  win32::ChooseFileRule();
  auto instance = win32::As<plat::HINSTANCE>(::GetModuleHandleA(nullptr));
  return ::WinMain(instance, nullptr, ArgumentsAfterProgramName(::GetCommandLineA()),
                   StartupShowCommand());
}
