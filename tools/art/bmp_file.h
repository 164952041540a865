// The artwork's images as 24-bit Windows BMP files, through the platform's one BMP writer and
// reader (platform/raster/bmp_encode.h, bmp_decode.h).
#pragma once

#include <string>
#include <vector>

#include "tools/art/canvas.h"

// The whole file, as the script backend writes its shots.
std::vector<unsigned char> EncodeBmp(const Image& image);
bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);
// Reads any BMP that LoadImageA reads; false for a malformed or truncated file.
bool DecodeBmp(const std::vector<unsigned char>& bytes, Image& out);
bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& bytes);
