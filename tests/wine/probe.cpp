// Asks the system about the game's window, for the wine test. Prints one line:
// "WIDTH HEIGHT X Y ACP": the client area's size and screen position, and the ANSI code page
// the game runs under. Exits 1 while there is no such window.
// "probe font" prints "CELL RIGHT FACE" instead: the cell height of the game's font as the game
// creates it, where the ranking's widest date drawn at x = 508 ends, and the face the system
// drew it with (UTF-8).
// "probe boxes" prints each open message box as a line "caption: CAPTION" and its text, both
// UTF-8 as the box shows them (a caption given on the command line would pass through the
// unix locale); it exits 1 while there is none.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

int Window() {
  HWND window = FindWindowA("WinCls", "Kobanza");
  if (window == nullptr) return 1;
  RECT client;
  if (!GetClientRect(window, &client)) return 1;
  POINT origin = {0, 0};
  if (!ClientToScreen(window, &origin)) return 1;
  std::printf("%ld %ld %ld %ld %u\n", client.right - client.left, client.bottom - client.top,
              origin.x, origin.y, GetACP());
  return 0;
}

int Font() {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontW(18, 0, 0, 0, FW_MEDIUM, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FF_MODERN | DEFAULT_PITCH,
                           L"MS P\x30B4\x30B7\x30C3\x30AF");
  if (dc == nullptr || font == nullptr) return 1;
  SelectObject(dc, font);
  TEXTMETRICW metrics;
  if (!GetTextMetricsW(dc, &metrics)) return 1;
  // Every digit in turn, in every place of the date: the widest of the ten.
  int widest = 0;
  for (wchar_t digit = L'0'; digit <= L'9'; ++digit) {
    wchar_t date[] = L"0000/00/00 00:00:00";
    for (wchar_t& c : date) {
      if (c == L'0') c = digit;
    }
    SIZE size;
    if (!GetTextExtentPoint32W(dc, date, 19, &size)) return 1;
    if (size.cx > widest) widest = size.cx;
  }
  wchar_t face[LF_FACESIZE];
  char faceUtf8[4 * LF_FACESIZE];
  if (GetTextFaceW(dc, LF_FACESIZE, face) == 0) return 1;
  WideCharToMultiByte(CP_UTF8, 0, face, -1, faceUtf8, sizeof(faceUtf8), nullptr, nullptr);
  std::printf("%ld %d %s\n", metrics.tmHeight, 508 + widest, faceUtf8);
  DeleteDC(dc);
  DeleteObject(font);
  return 0;
}

void PrintUtf8(const wchar_t* text) {
  char utf8[8192];
  if (WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof(utf8), nullptr, nullptr) > 0) {
    std::printf("%s\n", utf8);
  }
}

// The box is a dialog of the class #32770; its text is the static control that is not its icon.
BOOL CALLBACK PrintText(HWND child, LPARAM) {
  wchar_t className[16];
  wchar_t text[4096];
  if (GetClassNameW(child, className, 16) > 0 && wcscmp(className, L"Static") == 0 &&
      GetWindowTextW(child, text, 4096) > 0) {
    PrintUtf8(text);
  }
  return TRUE;
}

BOOL CALLBACK PrintBox(HWND window, LPARAM found) {
  wchar_t className[16];
  wchar_t caption[256];
  if (GetClassNameW(window, className, 16) == 0 || wcscmp(className, L"#32770") != 0) return TRUE;
  if (GetWindowTextW(window, caption, 256) == 0) caption[0] = L'\0';
  std::printf("caption: ");
  PrintUtf8(caption);
  EnumChildWindows(window, PrintText, 0);
  *reinterpret_cast<bool*>(found) = true;
  return TRUE;
}

int Boxes() {
  bool found = false;
  EnumWindows(PrintBox, reinterpret_cast<LPARAM>(&found));
  return found ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "font") == 0) return Font();
  if (argc > 1 && std::strcmp(argv[1], "boxes") == 0) return Boxes();
  return Window();
}
