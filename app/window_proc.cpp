// The window procedure: drawing resources on create and destroy, activation, the quit question,
// clicks.
#include "app/window_proc.h"

#include <cstdlib>

#include "input/input.h"
#include "puzzle/board.h"
#include "scenes/game_state.h"
#include "scenes/screen.h"
#include "texts/texts.h"

namespace {

// WM_KEYDOWN's bit 30: the key was already down, so this is the keyboard's repeat.
constexpr plat::LPARAM kKeyWasDown = plat::LPARAM{1} << 30;

plat::HBITMAP backBufferBitmap = nullptr;
plat::HBITMAP sheetBitmaps[kSheetCount] = {};

// Japanese asks for its own character set and family, as the game always has; another language
// takes the set its face holds, in a proportional sans: a mapper without the face named (wine's)
// would otherwise take a fixed-pitch one, too wide for the texts' places.
plat::DWORD TextCharset() {
  return TextLanguage() == LanguageJa ? plat::SHIFTJIS_CHARSET : plat::DEFAULT_CHARSET;
}
plat::DWORD TextPitchAndFamily() {
  return TextLanguage() == LanguageJa ? plat::FF_MODERN | plat::DEFAULT_PITCH
                                      : plat::FF_SWISS | plat::VARIABLE_PITCH;
}

void CreateDrawingResources(plat::HWND window) {
  plat::HDC windowDC = plat::GetDC(window);
  backBufferBitmap = plat::CreateCompatibleBitmap(windowDC, kScreenWidth, kScreenHeight);
  BackBuffer = plat::CreateCompatibleDC(windowDC);
  plat::SelectObject(BackBuffer, backBufferBitmap);
  for (int i = 0; i < kSheetCount; ++i) {
    sheetBitmaps[i] = static_cast<plat::HBITMAP>(
        plat::LoadImageA(nullptr, SheetPath(i), plat::IMAGE_BITMAP, 0, 0,
                         plat::LR_LOADFROMFILE | plat::LR_CREATEDIBSECTION));
    SheetLoaded[i] = sheetBitmaps[i] != nullptr;
    SheetDC[i] = plat::CreateCompatibleDC(windowDC);
    plat::SelectObject(SheetDC[i], sheetBitmaps[i]);
  }
  plat::ReleaseDC(window, windowDC);
  plat::SetBkMode(BackBuffer, plat::TRANSPARENT);
  TextFont = plat::CreateFontA(18, 0, 0, 0, plat::FW_MEDIUM, 0, 0, 0, TextCharset(),
                               plat::OUT_DEFAULT_PRECIS, plat::CLIP_DEFAULT_PRECIS,
                               plat::PROOF_QUALITY, TextPitchAndFamily(), GameText(TextFontFace));
  plat::SelectObject(BackBuffer, TextFont);
  plat::SetTextColor(BackBuffer, plat::RGB(0, 200, 255));
  std::srand(plat::timeGetTime());
}

// Each DC goes before the objects selected into it, so those are free when deleted.
void ReleaseDrawingResources() {
  plat::DeleteDC(BackBuffer);
  plat::DeleteObject(backBufferBitmap);
  plat::DeleteObject(TextFont);
  for (int i = 0; i < kSheetCount; ++i) {
    plat::DeleteDC(SheetDC[i]);
    plat::DeleteObject(sheetBitmaps[i]);
    SheetDC[i] = nullptr;
    sheetBitmaps[i] = nullptr;
    SheetLoaded[i] = false;
  }
  BackBuffer = nullptr;
  backBufferBitmap = nullptr;
  TextFont = nullptr;
}

void AskToQuit(plat::HWND window) {
  if (plat::MessageBoxA(window, GameText(TextQuitQuestion), GameText(TextQuitCaption),
                        plat::MB_YESNO) == plat::IDYES) {
    plat::DestroyWindow(window);
  }
}

// When the last click that counted came, to tell the second click of a double click.
plat::DWORD lastClickTime = 0;
bool clickedBefore = false;

// The clear screen and the title follow a click (the one that solved the board, the one that
// left the clear screen): the second click of that double click is not a new click of theirs.
bool SecondOfDoubleClick(plat::DWORD now) {
  if (gameState.scene == ScenePlaying || !clickedBefore) return false;
  return now - lastClickTime < plat::GetDoubleClickTime();
}

// A click is A for the next frame. On the play screen it counts only on a cell, which the
// cursor moves to first: A then slides that tile if the gap is beside it.
void Click(plat::LPARAM lParam) {
  const plat::DWORD now = plat::timeGetTime();
  if (SecondOfDoubleClick(now)) return;
  if (gameState.scene == ScenePlaying) {
    const CellPosition cell = CellAt(plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam));
    if (!OnBoard(cell.col, cell.row)) return;
    MoveCursorTo(cell);
  }
  PressAByClick();
  lastClickTime = now;
  clickedBefore = true;
}

}  // namespace

plat::LRESULT WndProc(plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                      plat::LPARAM lParam) {
  switch (message) {
    case plat::WM_CREATE:
      CreateDrawingResources(window);
      return 0;
    case plat::WM_DESTROY:
      ReleaseDrawingResources();
      plat::PostQuitMessage(0);
      return 0;
    case plat::WM_ACTIVATEAPP:
      gameState.appActive = static_cast<std::int32_t>(wParam);
      return 0;
    case plat::WM_KEYDOWN:
      if (plat::LOWORD(wParam) == plat::VK_ESCAPE) {
        AskToQuit(window);
      } else if ((lParam & kKeyWasDown) == 0) {
        NoteKeyDown(static_cast<int>(plat::LOWORD(wParam)));
      }
      return 0;
    case plat::WM_LBUTTONDOWN:
      Click(lParam);
      return 0;
    default:
      return plat::DefWindowProcA(window, message, wParam, lParam);
  }
}
