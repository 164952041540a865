# Writes the digest of the tables this build made (their header's checksum) as a header, so the
# game and the tools refuse every other file, even one whose checksum was made to fit.
# cmake -DTABLES=patterns.dat -DOUT=pattern_digest.h -P pattern-digest.cmake
file(READ "${TABLES}" digest OFFSET 24 LIMIT 8 HEX)
string(LENGTH "${digest}" length)
if(NOT length EQUAL 16)
  message(FATAL_ERROR "${TABLES} is too short to hold the tables' checksum")
endif()
# The file holds it little-endian.
set(value "")
foreach(at 14 12 10 8 6 4 2 0)
  string(SUBSTRING "${digest}" ${at} 2 byte)
  string(APPEND value "${byte}")
endforeach()
file(CONFIGURE OUTPUT "${OUT}" CONTENT
"// Written by the build from the tables it made (cmake/pattern-digest.cmake).
#pragma once

#include <cstdint>

namespace solver {

inline constexpr std::uint64_t kPatternDigest = 0x${value}ull;

}  // namespace solver
")
