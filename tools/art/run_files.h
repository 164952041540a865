// The files the generator writes into a run directory: the ten sheets and the ranking
// template.
#pragma once

#include <string>
#include <vector>

#include "tools/art/canvas.h"

inline constexpr int kSheetCount = 10;

// File names under bitmap/, in the game's sheet order.
extern const char* const kSheetFiles[kSheetCount];

Image DrawSheet(int index);

// Five records of 20-byte date text and little-endian seconds, 120 bytes.
std::vector<unsigned char> RankTemplateBytes();

// Writes dir/bitmap/<sheet>.bmp and dir/rankS.dat; false with a message on failure.
bool WriteRunFiles(const std::string& dir, std::string& error);
