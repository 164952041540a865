// The draw log each scene must produce, built from the game's state after that frame.
#pragma once

#include <string>
#include <vector>

#include "tests/replay/harness.h"

namespace replay_test {

std::vector<std::string> ExpectedTitleFrame(const Json& dump);
std::vector<std::string> ExpectedPlayFrame(const Json& dump);
// The tick in which A starts a game: the title with the board still in order, then the
// first play frame over it.
std::vector<std::string> ExpectedStartFrame(const Json& dump);
std::vector<std::string> ExpectedClearFrame(const Json& dump);
// Only the ranking panel's part of a clear frame.
std::vector<std::string> ExpectedRankingPanel(const Json& dump);

// Compares line by line and reports the first difference with its index.
void ExpectDrawLog(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                   const std::string& where);

}  // namespace replay_test
