// The files the generator writes into a run directory: the ten sheets and the ranking
// template.
#pragma once

#include <string>
#include <vector>

#include "scenes/sheet_list.h"
#include "texts/texts.h"
#include "tools/art/canvas.h"

// The sheet's artwork, as the game's sheet list names it (files in kSheetFileNames), with its
// words, if it has any, in language.
Image DrawSheet(SpriteSheet sheet, Language language = static_cast<Language>(0));

// The file of a sheet in language: "tip.bmp", or "tip-en.bmp" for English words.
std::string SheetFileName(SpriteSheet sheet, Language language);

// Five records of 20-byte date text and little-endian seconds, 120 bytes.
std::vector<unsigned char> RankTemplateBytes();

// Writes dir/bitmap/<sheet>.bmp, each other language's sheets with words, and dir/rankS.dat;
// false with a message on failure.
bool WriteRunFiles(const std::string& dir, std::string& error);
