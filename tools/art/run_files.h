// The files the generator writes into a run directory: the ten sheets and the ranking
// template.
#pragma once

#include <string>
#include <vector>

#include "scenes/sheet_list.h"
#include "tools/art/canvas.h"

// The sheet's artwork, as the game's sheet list names it (files in kSheetFileNames).
Image DrawSheet(SpriteSheet sheet);

// Five records of 20-byte date text and little-endian seconds, 120 bytes.
std::vector<unsigned char> RankTemplateBytes();

// Writes dir/bitmap/<sheet>.bmp and dir/rankS.dat; false with a message on failure.
bool WriteRunFiles(const std::string& dir, std::string& error);
