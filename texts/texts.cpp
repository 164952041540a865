// The chosen language and the lookups into the generated tables.
#include "texts/texts.h"

#include <cstring>

// One language choice, shared by the whole program, picks the row in two tables of texts, one in
// code page 932 and one in UTF-8. Matching a player's codes against the catalogues' codes only
// returns a language; lookups change once that is passed to the setter.
extern const char* const kTextsCp932[LanguageCount][TextCount];
extern const char* const kTextsUtf8[LanguageCount][TextCount];

namespace {

Language chosen = static_cast<Language>(0);

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

void SetTextLanguage(Language language) {
  // LanguageCount, the answer for no match, would index past the tables, so it leaves the choice
  // as it was.
  if (language >= 0 && language < LanguageCount) chosen = language;
}

Language TextLanguage() { return chosen; }

const char* GameText(TextId id) { return kTextsCp932[chosen][id]; }

const char* GameTextIn(Language language, TextId id) { return kTextsCp932[language][id]; }

const char* GameTextUtf8(TextId id) { return kTextsUtf8[chosen][id]; }

const char* GameTextUtf8In(Language language, TextId id) { return kTextsUtf8[language][id]; }

Language LanguageOfCode(const char* code) {
  if (code == nullptr) return LanguageCount;
  for (int l = 0; l < LanguageCount; ++l) {
    const char* want = kLanguageCodes[l];
    int i = 0;
    while (want[i] != '\0' && Lower(code[i]) == want[i]) ++i;
    // The language alone, or followed by its territory, encoding or variant.
    const char next = code[i];
    // "jav" matches "ja" but goes on with 'v', so it is refused. Only the player's code is
    // lowered: the catalogue codes must be lower case.
    if (want[i] == '\0' &&
        (next == '\0' || next == '_' || next == '-' || next == '.' || next == '@')) {
      return static_cast<Language>(l);
    }
  }
  return LanguageCount;
}

Language ChooseLanguage(const char* codes) {
  const Language english = LanguageOfCode("en");
  for (const char* code = codes; code != nullptr && code[0] != '\0';) {
    // The plain locale is the messages untranslated, which are English.
    if (std::strcmp(code, "C") == 0 || std::strncmp(code, "C.", 2) == 0 ||
        std::strcmp(code, "POSIX") == 0) {
      return english;
    }
    const Language language = LanguageOfCode(code);
    if (language != LanguageCount) return language;
    // Steps over the code and its NUL, to the next code or the empty one that ends the list.
    code += std::strlen(code) + 1;
  }
  return english;
}

int PackLanguageCodes(const std::vector<std::string>& codes, char* buffer, int size) {
  if (size <= 0) return 0;
  int used = 0, written = 0;
  for (const std::string& code : codes) {
    const int length = static_cast<int>(code.size());
    // The 2 covers the code's NUL and the list's. An empty code would read as the list's end, so
    // packing stops there too.
    if (length == 0 || used + length + 2 > size) break;
    std::memcpy(buffer + used, code.c_str(), code.size() + 1);
    used += length + 1;
    ++written;
  }
  buffer[used] = '\0';
  return written;
}
