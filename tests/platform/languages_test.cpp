// The languages read from the environment as gettext reads them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/posix/posix.h"
#include "tests/support/case_name.h"

namespace {

using support::PrintTo;

// Get receives only a name, so the variables it looks up have to live outside it.
std::map<std::string, std::string> environment;

// An absent name gives null while a variable set to nothing gives a pointer to "", so EmptyIsUnset
// reaches the reader differently from a missing variable. The pointer is into the map and lasts
// until that entry changes.
const char* Get(const char* name) {
  const auto found = environment.find(name);
  return found == environment.end() ? nullptr : found->second.c_str();
}

struct EnvironmentCase {
  const char* name;
  std::map<std::string, std::string> variables;
  std::vector<std::string> expected;
};

// "fr:ja::en" splits at the colons and drops the empty item, leaving three languages. The list
// counts only beside a locale other than the plain one: with LANG=C, or with no locale set, the
// result is just "C".
const EnvironmentCase kCases[] = {
    {"NothingSetAsksTheDesktop", {}, {}},
    {"LangAlone", {{"LANG", "ja_JP.UTF-8"}}, {"ja_JP.UTF-8"}},
    {"LcMessagesOverLang",
     {{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}},
     {"en_US.UTF-8"}},
    {"LcAllOverLcMessages",
     {{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "en_US"}},
     {"ja_JP.UTF-8"}},
    {"EmptyIsUnset", {{"LC_ALL", ""}, {"LANG", "ja_JP"}}, {"ja_JP"}},
    {"LanguageListReplacesTheLocale",
     {{"LANGUAGE", "fr:ja::en"}, {"LANG", "en_US.UTF-8"}},
     {"fr", "ja", "en"}},
    {"PlainLocaleIgnoresLanguage", {{"LANGUAGE", "ja"}, {"LANG", "C"}}, {"C"}},
    {"PosixLocaleIgnoresLanguage", {{"LANGUAGE", "ja"}, {"LC_ALL", "POSIX"}}, {"C"}},
    {"PlainUtf8Locale", {{"LC_ALL", "C.UTF-8"}}, {"C"}},
    {"LanguageWithoutALocaleIsPlain", {{"LANGUAGE", "ja"}}, {"C"}},
};

class GettextLanguagesTest : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(GettextLanguagesTest, ReadsTheLocaleInGettextsOrder) {
  // Replacing the whole map keeps variables of an earlier case out of this one.
  environment = GetParam().variables;
  EXPECT_EQ(posix::GettextLanguages(Get), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Environment, GettextLanguagesTest, ::testing::ValuesIn(kCases),
                         support::CaseName());

}  // namespace
