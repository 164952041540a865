// Reading the solver's tables file for the hint.
#pragma once

// Reads the file beside the game into the solver's block and checks it. Returns nullptr when
// the solver may run, else the reason, already told on the debug output.
const char* LoadHintTables();
