// wsprintfA's conversions, flags and limit, and lstrlenA's byte counts.
#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "tests/support/case_name.h"

namespace {

using support::PrintTo;

using plat::wsprintfA;

// Where wsprintf's rules part from printf's, by which the compiler checks every call of
// wsprintfA, the case goes through this door the compiler does not check.
int Unchecked(char* buffer, const char* format, ...) {
  // The length is kept in a local because va_end must run before the function returns.
  va_list args;
  va_start(args, format);
  const int length = plat::wvsprintfA(buffer, format, args);
  va_end(args);
  return length;
}

// Every row's lambda captures nothing, so it converts to this plain function pointer, and each row
// can pass its own number and types of arguments. It must return the call's own result, which the
// test compares with the length of expected.
struct FormatCase {
  const char* name;
  int (*format)(char* buffer);
  const char* expected;
};

// Width counts the sign: "%03d" of -5 gives "-05", one zero and not two. Precision pads with zeros
// first and width then adds spaces, so "%5.2d" of 4 becomes "04" and then "   04". In "%q%" the
// unknown q is printed and the lone percent at the end prints nothing.
const FormatCase kFormatCases[] = {
    {"ZeroPadSmall", [](char* b) { return wsprintfA(b, "%03d", 7); }, "007"},
    {"ZeroPadWider", [](char* b) { return wsprintfA(b, "%03d", 1234); }, "1234"},
    {"ZeroPadNegative", [](char* b) { return wsprintfA(b, "%03d", -5); }, "-05"},
    {"DateStamp",
     [](char* b) { return wsprintfA(b, "%04d/%02d/%02d %02d:%02d:%02d", 2026, 12, 8, 7, 5, 9); },
     "2026/12/08 07:05:09"},
    {"Plain", [](char* b) { return wsprintfA(b, "%d", 0); }, "0"},
    {"Smallest", [](char* b) { return wsprintfA(b, "%i", INT_MIN); }, "-2147483648"},
    {"SecondsText", [](char* b) { return wsprintfA(b, "\x81\x40\x81\x40%d\x95\x62", 42); },
     "\x81\x40\x81\x40"
     "42\x95\x62"},
    {"FixedTextPassesThrough",
     [](char* b) {
       // None of these bytes is 0x25, the percent sign, so the format holds no conversion and must
       // come out byte for byte.
       return wsprintfA(b, "\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48");
     },
     "\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
    {"LeftJustified", [](char* b) { return wsprintfA(b, "%-5d|", 42); }, "42   |"},
    {"RightJustified", [](char* b) { return wsprintfA(b, "%5d|", -42); }, "  -42|"},
    {"LeftWinsOverZero", [](char* b) { return Unchecked(b, "%-05d|", 3); }, "3    |"},
    {"Unsigned", [](char* b) { return wsprintfA(b, "%u", 4294967295u); }, "4294967295"},
    {"NegativeAsUnsigned", [](char* b) { return wsprintfA(b, "%u", -1); }, "4294967295"},
    {"Hex", [](char* b) { return wsprintfA(b, "%x %X %#x %08X", 255, 0xBEEF, 255, 0xBEEF); },
     "ff BEEF 0xff 0000BEEF"},
    {"NumberPrecision", [](char* b) { return wsprintfA(b, "%.3d|%5.2d", 7, 4); }, "007|   04"},
    {"String", [](char* b) { return wsprintfA(b, "[%s][%5s][%-4s]", "abc", "ab", "c"); },
     "[abc][   ab][c   ]"},
    {"StringPrecision", [](char* b) { return wsprintfA(b, "%.2s|%.0s|", "abc", "abc"); }, "ab||"},
    {"NullString", [](char* b) { return Unchecked(b, "%s", static_cast<const char*>(nullptr)); },
     "(null)"},
    {"Char", [](char* b) { return wsprintfA(b, "%c%3c", 'A', 'b'); }, "A  b"},
    {"Percent", [](char* b) { return wsprintfA(b, "100%%"); }, "100%"},
    {"SizePrefixesIgnored", [](char* b) { return Unchecked(b, "%ld %hd %lu %lx", 1, 2, 3u, 4u); },
     "1 2 3 4"},
    {"UnknownConversionPrintsItself", [](char* b) { return Unchecked(b, "%q%"); }, "q"},
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, WritesTheTextAndReturnsItsLength) {
  char buffer[1100];
  // The filler leaves no zero byte in the buffer, so a terminator found later was written by the
  // call.
  std::memset(buffer, '#', sizeof buffer);
  int length = GetParam().format(buffer);
  EXPECT_EQ(std::string(buffer), GetParam().expected);
  // The returned length leaves out the terminator: "007" gives 3.
  EXPECT_EQ(length, static_cast<int>(std::strlen(GetParam().expected)));
}

INSTANTIATE_TEST_SUITE_P(Conversions, FormatTest, ::testing::ValuesIn(kFormatCases),
                         support::CaseName());

TEST(FormatLimitTest, StopsAt1024BytesWithTheTerminator) {
  std::string longText(2000, 'a');
  // Larger than the 1024-byte limit, so a write just past the limit lands inside the array and
  // shows as a changed '#'.
  char buffer[1100];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(wsprintfA(buffer, "%s", longText.c_str()), 1023);
  EXPECT_EQ(buffer[1023], '\0');
  EXPECT_EQ(buffer[1024], '#');
  std::memset(buffer, '#', sizeof buffer);
  // Padding is held to the limit as well: x takes one byte and the field is cut to 1022 of the
  // 999999999 it asks for.
  EXPECT_EQ(wsprintfA(buffer, "x%999999999d", 1), 1023);
  EXPECT_EQ(buffer[1024], '#');
}

TEST(FormatLimitTest, LstrlenCountsBytes) {
  EXPECT_EQ(plat::lstrlenA(nullptr), 0);
  EXPECT_EQ(plat::lstrlenA(""), 0);
  // The literal is split because a hex escape takes in every hex digit after it, and the letter a
  // is one.
  EXPECT_EQ(plat::lstrlenA("\x82\xA0"
                           "a"),
            3);  // a double-byte character counts two
}

}  // namespace
