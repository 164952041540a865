# The pattern tables' version, derived from what defines them: the groupings (patterns.h), the
# file's layout and check (pattern_tables.h/.cpp) and the generator's source. A change to any of
# them gives tables of a new version, which a game of the old one refuses; an edit to the search
# leaves it as it is. CMake runs again whenever one of these files changes.
set(pattern_sources
  ${PROJECT_SOURCE_DIR}/solver/patterns.h
  ${PROJECT_SOURCE_DIR}/solver/pattern_tables.h
  ${PROJECT_SOURCE_DIR}/solver/pattern_tables.cpp
  ${PROJECT_SOURCE_DIR}/tools/patterns/make_patterns.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pattern_sources})
set(pattern_hashes "")
foreach(source ${pattern_sources})
  file(SHA256 ${source} hash)
  string(APPEND pattern_hashes "${hash}\n")
endforeach()
string(SHA256 pattern_version "${pattern_hashes}")
string(SUBSTRING "${pattern_version}" 0 16 pattern_version)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/solver/pattern_version.h CONTENT
"// Written by CMake from the tables' definitions (cmake/pattern-version.cmake).
#pragma once

#include <cstdint>

namespace solver {

inline constexpr std::uint64_t kPatternVersion = 0x${pattern_version}ull;

}  // namespace solver
")
