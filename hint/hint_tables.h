// Reading the solver's tables file for the hint.
#pragma once

#include <cstdint>

// Reads the file beside the game into the solver's block and checks it. Returns nullptr when
// the solver may run, else the reason, already told on the debug output, with *error the
// system's code for it (ERROR_FILE_CORRUPT for a short file, ERROR_INVALID_DATA for contents
// that are not the tables).
const char* LoadHintTables(std::uint32_t* error);
