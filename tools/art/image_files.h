// PNG and ICO files for the icon.
#pragma once

#include <vector>

#include "tools/art/icon.h"

// One RGBA PNG, without any time or text chunk, so the same image gives the same bytes.
std::vector<unsigned char> EncodePng(const RgbaImage& image);
// A Windows icon holding every image given: 32-bit DIBs, and PNG for the 256 px one.
std::vector<unsigned char> EncodeIco(const std::vector<RgbaImage>& images);
