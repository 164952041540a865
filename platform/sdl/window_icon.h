// The game's icon for its SDL window, drawn from the artwork when the game is built.
#pragma once

namespace sdl {

extern const int kWindowIconSize;
// kWindowIconSize squared pixels, RGBA bytes, top row first.
extern const unsigned char kWindowIcon[];

}  // namespace sdl
