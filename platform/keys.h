// The keys the game knows: the seven polled keys and Escape.
// X(virtual-key code, script name, SDL scancode suffix); one list feeds every backend's table.
#pragma once

#define KOBANZA_KEYS(X)             \
  X(plat::VK_UP, "up", UP)          \
  X(plat::VK_DOWN, "down", DOWN)    \
  X(plat::VK_LEFT, "left", LEFT)    \
  X(plat::VK_RIGHT, "right", RIGHT) \
  X(0x41, "a", A)                   \
  X(0x53, "s", S)                   \
  X(0x44, "d", D)                   \
  X(plat::VK_ESCAPE, "escape", ESCAPE)
