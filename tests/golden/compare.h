// Comparing an output with its expected file byte for byte, and telling a person what differs:
// the first differing lines of a text, the first differing bytes of a binary file, and for a
// picture the count and bounding box of the differing pixels with an image of them.
#pragma once

#include <string>

namespace golden {

struct Comparison {
  bool same = false;
  std::string report;  // what differs and the paths of the files kept to show it
};

// Compares ACTUAL with EXPECTED. On a difference the actual file is copied into KEEP_DIR as
// LABEL with ".actual" before its extension, and a picture gets LABEL's ".diff" image beside it.
Comparison CompareFiles(const std::string& expected, const std::string& actual,
                        const std::string& keepDir, const std::string& label);

// "title.bmp" and ".actual" give "title.actual.bmp".
std::string Tagged(const std::string& file, const std::string& tag);

}  // namespace golden
