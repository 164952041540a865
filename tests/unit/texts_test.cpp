// The language chosen from the player's list, and the list's packing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "texts/texts.h"

namespace {

using support::PrintTo;

// Table rows go through packing and then choosing, so each row checks that the buffer one function
// writes is what the other reads. A separate test gives the packing too little room.
struct ChoiceCase {
  const char* name;
  std::vector<std::string> codes;
  Language expected;
};

const ChoiceCase kChoiceCases[] = {
    {"JapaneseLocale", {"ja_JP.UTF-8"}, LanguageJa},
    {"WindowsTag", {"ja-JP"}, LanguageJa},
    {"CodeInCapitals", {"JA"}, LanguageJa},
    {"JapaneseBeforeEnglish", {"ja", "en_US"}, LanguageJa},
    {"EnglishBeforeJapanese", {"en_GB", "ja_JP"}, LanguageEn},
    {"UnspokenOnesAreSkipped", {"fr_FR", "de", "ja"}, LanguageJa},
    {"NothingSpokenIsEnglish", {"fr_FR", "de"}, LanguageEn},
    {"EmptyListIsEnglish", {}, LanguageEn},
    {"PlainLocaleIsEnglish", {"C", "ja"}, LanguageEn},
    {"PlainUtf8LocaleIsEnglish", {"C.UTF-8"}, LanguageEn},
    {"PosixLocaleIsEnglish", {"POSIX"}, LanguageEn},
    {"JavaneseIsNotJapanese", {"jv", "jav", "ja"}, LanguageJa},
    {"ModifierAfterTheLanguage", {"ja@kana"}, LanguageJa},
};

class ChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceTest, TakesTheFirstLanguageACatalogueSpeaks) {
  const ChoiceCase& c = GetParam();
  char buffer[256];
  // An empty row still packs, to a lone NUL and a count of 0.
  ASSERT_EQ(PackLanguageCodes(c.codes, buffer, sizeof buffer), static_cast<int>(c.codes.size()));
  EXPECT_EQ(ChooseLanguage(buffer), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Languages, ChoiceTest, ::testing::ValuesIn(kChoiceCases),
                         support::CaseName());

// After "ja", "fr" would fit (3 + 2 + 2 = 7 of 9 bytes), yet the count stays 1: packing stops at
// the first code too long instead of skipping to a less wanted one.
TEST(PackTest, KeepsOnlyWholeCodesThatFit) {
  char buffer[9];
  // "ja\0en_US\0" is nine bytes with the list's end: the second code does not fit.
  EXPECT_EQ(PackLanguageCodes({"ja", "en_US", "fr"}, buffer, sizeof buffer), 1);
  EXPECT_EQ(std::string(buffer), "ja");
  // "ja" and its NUL fill bytes 0 to 2, so the list's end is at 3.
  EXPECT_EQ(buffer[3], '\0');
  EXPECT_EQ(ChooseLanguage(buffer), LanguageJa);
  // Size 0 has no room even for the list's end.
  EXPECT_EQ(PackLanguageCodes({"ja"}, buffer, 0), 0);
}

}  // namespace
