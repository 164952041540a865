// The SDL backend's language choice: --lang checked and kept, and the order in which the
// player's own choice, KOBANZA_LANG and the locale come.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.h"
#include "tests/support/case_name.h"
#include "texts/texts.h"

namespace {

using support::PrintTo;

// Feeds command lines to sdl::AnswerCommandLine, then reads back the language kept by
// sdl::LanguageOption and the list plat::GetPlayerLanguages builds from it and the environment.
// The kept option and the environment belong to the process, so the list test gives its own --lang
// first instead of relying on an earlier case.
struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  int answer;
  const char* kept;  // the language kept afterwards, when the case sets one
};

// A language that is taken answers -1. A refused or missing value answers 2, and --help answers 0
// even after a valid --lang.
const OptionCase kOptionCases[] = {
    {"LangThenItsValue", {"--lang", "en"}, -1, "en"},
    {"LangWithEquals", {"--lang=ja"}, -1, "ja"},
    {"LangWithATerritory", {"--lang", "en_GB"}, -1, "en_GB"},
    {"LangNoCatalogueSpeaks", {"--lang", "de"}, 2, nullptr},
    {"LangWithoutAValue", {"--lang"}, 2, nullptr},
    {"HelpAfterLang", {"--lang", "en", "--help"}, 0, nullptr},
};

class OptionTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionTest, AnswersOrKeepsTheLanguage) {
  const OptionCase& c = GetParam();
  std::vector<std::string> storage = {"kobanza"};
  storage.insert(storage.end(), c.args.begin(), c.args.end());
  std::vector<char*> argv;
  // The pointers are taken only once storage is complete, since a later insertion could move the
  // strings and leave argv dangling.
  for (std::string& arg : storage) argv.push_back(arg.data());
  testing::internal::CaptureStdout();
  EXPECT_EQ(sdl::AnswerCommandLine(static_cast<int>(argv.size()), argv.data()), c.answer);
  testing::internal::GetCapturedStdout();
  if (c.kept != nullptr) {
    ASSERT_NE(sdl::LanguageOption(), nullptr);
    EXPECT_STREQ(sdl::LanguageOption(), c.kept);
  }
}

INSTANTIATE_TEST_SUITE_P(CommandLine, OptionTest, ::testing::ValuesIn(kOptionCases),
                         support::CaseName());

std::vector<std::string> Unpack(const char* codes) {
  std::vector<std::string> out;
  // The list is strings laid end to end, closed by an empty one. After "ja" the step is 3, two
  // letters and their null.
  for (const char* c = codes; *c != '\0'; c += std::string(c).size() + 1) out.push_back(c);
  return out;
}

TEST(PlayerLanguagesTest, OptionThenVariableThenLocale) {
  char arg0[] = "kobanza", arg1[] = "--lang", arg2[] = "ja";
  char* argv[] = {arg0, arg1, arg2};
  ASSERT_EQ(sdl::AnswerCommandLine(3, argv), -1);
  setenv("KOBANZA_LANG", "en", 1);
  setenv("LANG", "en_US.UTF-8", 1);
  setenv("LANGUAGE", "fr:de", 1);
  // Both outrank LANG in the locale lookup, so a value inherited from the caller could change the
  // list.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  char codes[256];
  // One from the option, one from KOBANZA_LANG and two from LANGUAGE make 4; the "en" of LANG adds
  // no second "en".
  EXPECT_EQ(plat::GetPlayerLanguages(codes, sizeof codes), 4u);
  EXPECT_EQ(Unpack(codes), (std::vector<std::string>{"ja", "en", "fr", "de"}));
  EXPECT_EQ(ChooseLanguage(codes), LanguageJa);
  unsetenv("KOBANZA_LANG");
  unsetenv("LANGUAGE");
}

}  // namespace
