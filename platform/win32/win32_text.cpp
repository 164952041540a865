// Texts at the edge: the game passes Shift-JIS (code page 932) bytes, and the system gets
// UTF-16, so the texts read correctly whatever code page the user's Windows runs with.
#include "platform/win32/win32.h"
#include "platform/win32/win32_view.h"

#include <string>
#include <vector>

#include "texts/texts.h"

namespace {

constexpr UINT kShiftJis = 932;

// Holds one converted text: short texts (all of the game's) stay on the stack, longer ones go
// to the heap, so no text is cut.
class WideText {
 public:
  // Converts `length` bytes of `text`, or up to its terminator when length is -1.
  WideText(const char* text, int length) {
    if (text == nullptr) return;
    if (length == 0) {
      valid_ = true;
      return;
    }
    int needed = ::MultiByteToWideChar(kShiftJis, 0, text, length, nullptr, 0);
    if (needed <= 0) return;
    wchar_t* out = inline_;
    if (needed > kInlineSize) {
      heap_.resize(static_cast<size_t>(needed));
      out = heap_.data();
    }
    length_ = ::MultiByteToWideChar(kShiftJis, 0, text, length, out, needed);
    valid_ = length_ > 0;
  }

  // Null for a null text, so the system applies its own default (a null caption, say).
  const wchar_t* Get() const {
    if (!valid_) return nullptr;
    return heap_.empty() ? inline_ : heap_.data();
  }
  // In UTF-16 units; includes the terminator when the source was zero-terminated.
  int Length() const { return length_; }
  bool Valid() const { return valid_; }

 private:
  static constexpr int kInlineSize = 512;
  wchar_t inline_[kInlineSize] = {};
  std::vector<wchar_t> heap_;
  int length_ = 0;
  bool valid_ = false;
};

// A box's buttons in the game's language: Windows labels them in its own display language,
// which the player's choice (--lang, KOBANZA_LANG) may differ from. The key in parentheses
// becomes the button's mnemonic, "Yes (&Y)", so Y and N answer as the system's own labels do.
HHOOK labelHook = nullptr;

void LabelButton(::HWND box, int id, TextId label) {
  const ::HWND button = ::GetDlgItem(box, id);
  if (button == nullptr) return;
  const WideText text(GameText(label), -1);
  if (!text.Valid()) return;
  std::wstring shown = text.Get();
  const std::size_t open = shown.rfind(L'(');
  if (open != std::wstring::npos && open + 2 < shown.size()) shown.insert(open + 1, 1, L'&');
  ::SetWindowTextW(button, shown.c_str());
}

LRESULT CALLBACK LabelButtons(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && labelHook != nullptr) {
    const auto box = reinterpret_cast<::HWND>(wParam);
    LabelButton(box, IDYES, TextButtonYes);
    LabelButton(box, IDNO, TextButtonNo);
    LabelButton(box, IDOK, TextButtonOk);
    ::UnhookWindowsHookEx(labelHook);
    labelHook = nullptr;
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

namespace plat {

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  WideText wideText(text, -1);
  WideText wideCaption(caption, -1);
  labelHook = ::SetWindowsHookExW(WH_CBT, LabelButtons, nullptr, ::GetCurrentThreadId());
  const int answer =
      ::MessageBoxW(win32::As<::HWND>(owner), wideText.Get(), wideCaption.Get(), type);
  if (labelHook != nullptr) ::UnhookWindowsHookEx(labelHook);
  labelHook = nullptr;
  win32::ReturnFromBox(win32::As<::HWND>(owner));
  return answer;
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
  if (length < 0) return FALSE;
  WideText wide(text, length);
  if (!wide.Valid()) return FALSE;
  return ::TextOutW(win32::As<::HDC>(dc), x, y, wide.Get(), wide.Length());
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
  WideText face(faceName, -1);
  return win32::As<HFONT>(::CreateFontW(height, width, escapement, orientation, weight, italic,
                                        underline, strikeOut, charSet, outPrecision, clipPrecision,
                                        quality, pitchAndFamily, face.Get()));
}

}  // namespace plat
