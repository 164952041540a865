// Asks the system about the game's window, for the wine test. Prints one line:
// "WIDTH HEIGHT X Y ACP": the client area's size and screen position, and the ANSI code page
// the game runs under. Exits 1 while there is no such window.
#include <windows.h>

#include <cstdio>

int main() {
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
