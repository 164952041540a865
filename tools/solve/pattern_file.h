// Reading the pattern tables file for the tools, the tests and the benchmark.
#pragma once

#include <string>

// Reads `path` into the solver's block and checks it; returns "" or the reason it failed.
std::string LoadPatternFile(const std::string& path);
