// 24-bit Windows BMP files: the sheets are written this way, and tools read them back.
#pragma once

#include <string>
#include <vector>

#include "tools/art/canvas.h"

// The whole file: headers, then bottom-up rows padded to four bytes.
std::vector<unsigned char> EncodeBmp(const Image& image);
bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);
// Reads only what EncodeBmp writes (24-bit, uncompressed); false on anything else or a
// file too short for the size its header claims.
bool DecodeBmp(const std::vector<unsigned char>& bytes, Image& out);
bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& bytes);
