// Table cases carry a name: gtest prints a case as its name, in listings and in ctest's test
// names, and names each instantiated test after it. A test file brings PrintTo into the
// namespace of its cases with a using-declaration, where argument lookup finds it, and passes
// CaseName() to INSTANTIATE_TEST_SUITE_P.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace support {

template <typename Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace support
