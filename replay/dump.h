// The game's state as the JSON object that a script's dump command writes.
#pragma once

#include <string>

namespace replay {

std::string DumpJson();
// Writes DumpJson() to path; false when the file cannot be written.
bool WriteDump(const std::string& path);

}  // namespace replay
