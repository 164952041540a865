// The game's texts in the player's language, from the catalogues beside this file (ja.po,
// en.po, ...), which the build turns into tables. Every player-visible text is read here.
#pragma once

#include <string>
#include <vector>

#include "texts/text_ids.h"

// Called once at start, before anything is drawn; Japanese until then.
void SetTextLanguage(Language language);
Language TextLanguage();

// The text in the chosen language, as code page 932 bytes: the game's own encoding.
const char* GameText(TextId id);
// The same in another language; the ranking's stderr lines speak English whatever is chosen.
const char* GameTextIn(Language language, TextId id);
// The text in the chosen language as UTF-8, for the platform's own boxes; and in another, for
// the artwork generator, which letters a sheet for each language.
const char* GameTextUtf8(TextId id);
const char* GameTextUtf8In(Language language, TextId id);

// The language for a list of codes, most wanted first, each ended by a NUL and the list by an
// empty one (GetPlayerLanguages'): the first a catalogue speaks, "C" and "POSIX" being English;
// English when none is.
Language ChooseLanguage(const char* codes);

// Writes codes in ChooseLanguage's form into buffer (size bytes), as many as fit whole; returns
// how many. Called by the backends' GetPlayerLanguages.
int PackLanguageCodes(const std::vector<std::string>& codes, char* buffer, int size);

// The language a catalogue is named by ("ja", "en", also "en_GB", "ja-JP.UTF-8"), or
// LanguageCount when no catalogue speaks it.
Language LanguageOfCode(const char* code);
