// MessageBoxA: a modal box drawn inside the game window over its last picture, with its own
// event loop. It answers by keyboard or mouse; other messages still reach the window procedure.
#include <cstring>
#include <string>
#include <vector>

#include "platform/posix/posix.h"
#include "platform/raster/raster.h"
#include "platform/sdl/box_logic.h"
#include "platform/sdl/sdl_backend.h"
#include "texts/texts.h"

namespace sdl {

struct OpenBox {
  box::Choices choices;
  box::Geometry geometry;
  std::string caption;
  std::vector<std::string> lines;
  std::string fontFile;
  int ascent;  // of the font's cell, to keep each text on the geometry's baseline
  bool dirty;
};

}  // namespace sdl

namespace {

constexpr std::uint32_t kPanelColour = 0xF0F0F0;
constexpr std::uint32_t kBorderColour = 0x505050;
constexpr std::uint32_t kCaptionBarColour = 0x3A6EA5;
constexpr std::uint32_t kCaptionTextColour = 0xFFFFFF;
constexpr std::uint32_t kTextColour = 0x000000;
constexpr std::uint32_t kButtonFace = 0xE1E1E1;
constexpr std::uint32_t kButtonPressedFace = 0xCCE4F7;
constexpr std::uint32_t kButtonHotFace = 0xE5F1FB;
constexpr std::uint32_t kButtonBorder = 0xADADAD;
constexpr std::uint32_t kFocusBorder = 0x0078D7;
constexpr int kShadowOffset = 4;

struct Canvas {
  std::uint32_t* pixels;
  int width;
  int height;
};

// Calls fn(pixel) for every pixel of r that lies on the canvas.
template <typename Fn>
void ForEachPixel(const Canvas& c, const box::Rect& r, Fn fn) {
  const int x0 = r.x < 0 ? 0 : r.x;
  const int y0 = r.y < 0 ? 0 : r.y;
  const int x1 = r.x + r.w > c.width ? c.width : r.x + r.w;
  const int y1 = r.y + r.h > c.height ? c.height : r.y + r.h;
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = c.pixels + static_cast<std::size_t>(y) * c.width;
    for (int x = x0; x < x1; ++x) fn(row[x]);
  }
}

void Fill(const Canvas& c, const box::Rect& r, std::uint32_t rgb) {
  ForEachPixel(c, r, [rgb](std::uint32_t& p) { p = rgb; });
}

void Darken(const Canvas& c, const box::Rect& r) {
  ForEachPixel(c, r, [](std::uint32_t& p) { p = (p >> 1) & 0x7F7F7F; });
}

void Outline(const Canvas& c, const box::Rect& r, int thickness, std::uint32_t rgb) {
  Fill(c, {r.x, r.y, r.w, thickness}, rgb);
  Fill(c, {r.x, r.y + r.h - thickness, r.w, thickness}, rgb);
  Fill(c, {r.x, r.y, thickness, r.h}, rgb);
  Fill(c, {r.x + r.w - thickness, r.y, thickness, r.h}, rgb);
}

void Text(const Canvas& c, const sdl::OpenBox& box, int x, int y, const std::string& utf8,
          std::uint32_t rgb) {
  raster::DrawUtf8(c.pixels, c.width, c.height, x, box::TextTop(y, box.ascent), utf8, box.fontFile,
                   box::kFontHeight, rgb);
}

// Windows' look: the pressed button darker, the one under the pointer lighter, the focused one
// with a heavier border.
void DrawButton(const Canvas& c, const sdl::OpenBox& box, int index) {
  const box::Rect& r = box.geometry.buttons[index];
  const box::Choices& ch = box.choices;
  const bool pressed = ch.armed == index && ch.armedHot;
  const bool hot = ch.hot == index && (ch.armed < 0 || ch.armed == index);
  Fill(c, r, pressed ? kButtonPressedFace : hot ? kButtonHotFace : kButtonFace);
  if (ch.focus == index) {
    Outline(c, r, 2, kFocusBorder);
  } else {
    Outline(c, r, 1, hot || pressed ? kFocusBorder : kButtonBorder);
  }
  const std::string label = box::ButtonLabel(ch.ids[index]);
  const int width = raster::MeasureUtf8(label, box.fontFile, box::kFontHeight);
  Text(c, box, box::LabelX(r, width), box::LabelTop(r), label, kTextColour);
}

bool BoxKeyOf(const SDL_Keysym& keysym, box::Key* out) {
  switch (keysym.scancode) {
    case SDL_SCANCODE_LEFT:
      *out = box::KeyLeft;
      return true;
    case SDL_SCANCODE_RIGHT:
      *out = box::KeyRight;
      return true;
    case SDL_SCANCODE_TAB:
      *out = (keysym.mod & KMOD_SHIFT) ? box::KeyShiftTab : box::KeyTab;
      return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      *out = box::KeyEnter;
      return true;
    case SDL_SCANCODE_SPACE:
      *out = box::KeySpace;
      return true;
    case SDL_SCANCODE_Y:
      *out = box::KeyYes;
      return true;
    case SDL_SCANCODE_N:
      *out = box::KeyNo;
      return true;
    case SDL_SCANCODE_ESCAPE:
      *out = box::KeyEscape;
      return true;
    default:
      return false;
  }
}

// Dispatches what the window has queued meanwhile. Keyboard and mouse button messages are
// dropped: the box owns the keyboard and the mouse while it is open. Returns false once WM_QUIT
// came, which is put back for the loop that waits for it.
bool DispatchQueued() {
  plat::MSG msg;
  while (plat::PeekMessageA(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
    if (msg.message == plat::WM_QUIT) {
      plat::PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    if (msg.message == plat::WM_KEYDOWN || msg.message == plat::WM_LBUTTONDOWN ||
        msg.message == plat::WM_LBUTTONUP) {
      continue;
    }
    plat::TranslateMessage(&msg);
    plat::DispatchMessageA(&msg);
  }
  return true;
}

int FallbackBox(const std::string& caption, const std::string& text, const box::Choices& ch) {
  SDL_MessageBoxButtonData buttons[box::kMaxButtons] = {};
  for (int i = 0; i < ch.count; ++i) {
    buttons[i].buttonid = ch.ids[i];
    buttons[i].text = box::ButtonLabel(ch.ids[i]);
  }
  buttons[0].flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  const SDL_MessageBoxData data = {0,        nullptr, caption.c_str(), text.c_str(),
                                   ch.count, buttons, nullptr};
  int answer = 0;
  if (SDL_ShowMessageBox(&data, &answer) != 0 || answer <= 0) answer = ch.ids[ch.count - 1];
  return answer;
}

}  // namespace

namespace sdl {

int HitAt(const OpenBox& box, int windowX, int windowY) {
  int x = 0, y = 0;
  if (!WindowToClient(windowX, windowY, &x, &y)) return -1;  // on full screen's black border
  return box::HitButton(box.geometry, box.choices.count, x, y);
}

void BoxHandleEvent(OpenBox& box, const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      box::Key key;
      // A held key that opened the box must not answer it with its repeats.
      if (!event.key.repeat && BoxKeyOf(event.key.keysym, &key)) {
        box::PressKey(box.choices, key);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        box::MouseDown(box.choices, HitAt(box, event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        box::MouseUp(box.choices, HitAt(box, event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      box::MouseMove(box.choices, HitAt(box, event.motion.x, event.motion.y));
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_LEAVE) return;
      box::MouseMove(box.choices, -1);
      break;
    default:
      return;
  }
  box.dirty = true;
}

void BoxDraw(const OpenBox& box, std::uint32_t* pixels, int width, int height) {
  const Canvas c = {pixels, width, height};
  const box::Geometry& l = box.geometry;
  Darken(c, {l.panel.x + kShadowOffset, l.panel.y + l.panel.h, l.panel.w, kShadowOffset});
  Darken(c, {l.panel.x + l.panel.w, l.panel.y + kShadowOffset, kShadowOffset, l.panel.h});
  Fill(c, l.panel, kPanelColour);
  Outline(c, l.panel, 1, kBorderColour);
  Fill(c, l.captionBar, kCaptionBarColour);
  Text(c, box, l.captionX, l.captionY, box.caption, kCaptionTextColour);
  for (std::size_t i = 0; i < box.lines.size(); ++i) {
    Text(c, box, l.textX, l.textY + static_cast<int>(i) * box::kLineHeight, box.lines[i],
         kTextColour);
  }
  for (int i = 0; i < box.choices.count; ++i) DrawButton(c, box, i);
}

}  // namespace sdl

namespace plat {

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  return sdl::ShowBoxUtf8(caption != nullptr ? posix::Cp932ToUtf8(caption, lstrlenA(caption)) : "",
                          text != nullptr ? posix::Cp932ToUtf8(text, lstrlenA(text)) : "", type);
}

}  // namespace plat

namespace sdl {

int ShowBoxUtf8(const std::string& caption, const std::string& body, plat::UINT type) {
  using namespace plat;
  sdl::OpenBox box = {};
  box.choices = box::MakeChoices(type);
  box.caption = caption;
  // The game is ending: nothing more is asked.
  const int nothing = box.choices.ids[box.choices.count - 1];
  if (sdl::StopRequested()) return nothing;
  if (sdl::NativeWindow() == nullptr) return FallbackBox(box.caption, body, box.choices);

  box.lines = box::SplitLines(body);
  box.fontFile = posix::ResolveFontFile(GameText(TextFontFace), TextLanguage() == LanguageJa);
  box.ascent = raster::CellOf(box.fontFile, box::kFontHeight).ascent;
  int width = 0, height = 0;
  sdl::WindowPicture(&width, &height);
  const std::string& file = box.fontFile;
  box.geometry = box::PlaceText(width, height, box.caption, box.lines, box.choices,
                                [&file](const std::string& utf8) {
                                  return raster::MeasureUtf8(utf8, file, box::kFontHeight);
                                });
  // The pointer may already rest on a button; motion alone would not tell.
  int mouseX = 0, mouseY = 0;
  SDL_GetMouseState(&mouseX, &mouseY);
  if (SDL_GetMouseFocus() == sdl::NativeWindow()) {
    box::MouseMove(box.choices, sdl::HitAt(box, mouseX, mouseY));
  }

  sdl::EnsureShown();
  sdl::SetOpenBox(&box);
  sdl::Present();
  while (box.choices.result == 0 && sdl::NativeWindow() != nullptr) {
    SDL_Event event;
    if (SDL_WaitEvent(&event)) sdl::HandleEvent(event);
    // The close that a signal posted is for the loop outside, once the box is gone.
    if (sdl::StopRequested()) break;
    if (!DispatchQueued()) break;
    if (box.dirty) {
      box.dirty = false;
      sdl::Present();
    }
  }
  sdl::SetOpenBox(nullptr);
  // The box covered the picture, which its buffer still holds.
  sdl::Present();
  // Ended without an answer (WM_QUIT, or the window went away): the choice that does nothing.
  if (sdl::StopRequested()) return nothing;
  return box.choices.result != 0 ? box.choices.result : nothing;
}

}  // namespace sdl
