// kobanza-texts: turns the catalogues (texts/*.po, one a language) into the game's text tables
// at build time. Each entry's msgid is the text's name in the code, its msgstr the words. Writes
// the names as an enum, and every language's words twice: once for a file the game compiles
// into code page 932, once for one kept in UTF-8 for the platform's own boxes.
//
//   kobanza-texts OUT_DIR ja.po en.po ...   (the first language is the one a replay speaks)
//
// Refuses a catalogue that misses a name another has, names one twice, leaves a text empty, or
// whose conversions (%d, %s, %u) differ from the first catalogue's: a translation must take the
// same arguments in the same order.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string name;
  std::string text;
  std::string comment;  // the translators' note (#.), copied beside the enumerator
  int line = 0;
};

struct Catalogue {
  std::string code;  // "ja", from the file's name
  std::string path;
  std::vector<Entry> entries;
};

[[noreturn]] void Fail(const std::string& where, const std::string& why) {
  std::fprintf(stderr, "kobanza-texts: %s: %s\n", where.c_str(), why.c_str());
  std::exit(1);
}

// The body of one quoted PO string, its escapes undone.
std::string Unquote(const std::string& s, const std::string& where) {
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') Fail(where, "expected a quoted string");
  std::string out;
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    char c = s[i];
    if (c == '"') Fail(where, "an unescaped quote");
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i + 1 >= s.size()) Fail(where, "a string ending in a backslash");
    switch (s[i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        Fail(where, std::string("the escape \\") + s[i] + " is not one the game takes");
    }
  }
  return out;
}

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool IsName(const std::string& s) {
  if (s.empty() || !(s[0] >= 'A' && s[0] <= 'Z')) return false;
  for (char c : s) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

std::string CodeOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.size() < 4 || base.substr(base.size() - 3) != ".po") Fail(path, "not a .po file");
  base.resize(base.size() - 3);
  for (char c : base) {
    if (!(c >= 'a' && c <= 'z')) Fail(path, "a catalogue is named by its language code, as ja.po");
  }
  return base;
}

// Reads the subset of PO the catalogues use: comments, msgid, msgstr, continued strings. The
// header entry (empty msgid) is skipped.
Catalogue Read(const std::string& path) {
  Catalogue cat{CodeOf(path), path, {}};
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, "cannot be read");
  std::string raw, comment;
  std::string* open = nullptr;  // the string a continuation line adds to
  Entry entry;
  bool haveId = false, haveStr = false;
  auto finish = [&]() {
    if (!haveId && !haveStr) return;
    const std::string where = path + ":" + std::to_string(entry.line);
    if (!haveId || !haveStr) Fail(where, "an entry needs both msgid and msgstr");
    if (!entry.name.empty()) {
      if (!IsName(entry.name)) Fail(where, "the msgid '" + entry.name + "' is not a name");
      if (entry.text.empty()) Fail(where, entry.name + " has no text");
      for (const Entry& e : cat.entries) {
        if (e.name == entry.name) Fail(where, entry.name + " is named twice");
      }
      cat.entries.push_back(entry);
    }
    entry = Entry{};
    haveId = haveStr = false;
    open = nullptr;
  };
  for (int number = 1; std::getline(in, raw); ++number) {
    const std::string where = path + ":" + std::to_string(number);
    const std::string line = Trim(raw);
    if (line.empty()) {
      finish();
      continue;
    }
    if (line.rfind("#.", 0) == 0) {
      if (haveId || haveStr) finish();
      // Appended piece by piece: GCC 12's -Wrestrict misfires on " " + string at -O3.
      if (!entry.comment.empty()) entry.comment += ' ';
      entry.comment += Trim(line.substr(2));
      continue;
    }
    if (line[0] == '#') continue;
    if (line.rfind("msgid ", 0) == 0) {
      if (haveId) finish();
      entry.line = number;
      entry.name = Unquote(Trim(line.substr(6)), where);
      haveId = true;
      open = &entry.name;
    } else if (line.rfind("msgstr ", 0) == 0) {
      if (!haveId || haveStr) Fail(where, "msgstr without its msgid");
      entry.text = Unquote(Trim(line.substr(7)), where);
      haveStr = true;
      open = &entry.text;
    } else if (line[0] == '"' && open != nullptr) {
      *open += Unquote(line, where);
    } else {
      Fail(where, "not a line of a catalogue (msgctxt and plurals are not used)");
    }
  }
  finish();
  if (cat.entries.empty()) Fail(path, "holds no text");
  return cat;
}

// The conversions of a format, in order: "%d%s" gives "ds"; "%%" is no conversion.
std::string Conversions(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    std::size_t j = i + 1;
    while (j < text.size() &&
           (text[j] == '0' || text[j] == '-' || (text[j] >= '1' && text[j] <= '9')))
      ++j;
    if (j < text.size()) out += text[j];
    i = j;
  }
  std::string kept;
  for (char c : out) {
    if (c != '%') kept += c;
  }
  return kept;
}

void Check(const std::vector<Catalogue>& cats) {
  const Catalogue& first = cats[0];
  for (const Catalogue& cat : cats) {
    for (const Entry& e : cat.entries) {
      const std::string conv = Conversions(e.text);
      for (char c : conv) {
        if (c != 'd' && c != 'u' && c != 's') {
          Fail(cat.path + ":" + std::to_string(e.line),
               e.name + " has a conversion other than %d, %u, %s");
        }
      }
    }
    for (const Entry& want : first.entries) {
      const Entry* got = nullptr;
      for (const Entry& e : cat.entries) {
        if (e.name == want.name) got = &e;
      }
      if (got == nullptr) Fail(cat.path, "has no " + want.name + " (" + first.path + " has)");
      if (Conversions(got->text) != Conversions(want.text)) {
        Fail(cat.path + ":" + std::to_string(got->line),
             got->name + " takes other arguments than in " + first.path);
      }
    }
    for (const Entry& e : cat.entries) {
      bool known = false;
      for (const Entry& f : first.entries) known = known || f.name == e.name;
      if (!known)
        Fail(cat.path + ":" + std::to_string(e.line), e.name + " is not in " + first.path);
    }
  }
}

// A C++ literal of text, its bytes kept as they are so the compiler converts them.
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

std::string Capitalised(const std::string& code) {
  std::string out = code;
  out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

const Entry& Find(const Catalogue& cat, const std::string& name) {
  for (const Entry& e : cat.entries) {
    if (e.name == name) return e;
  }
  Fail(cat.path, "has no " + name);
}

void Write(const std::string& path, const std::string& body) {
  // Left as it is when nothing changed, so a catalogue's comment does not rebuild the game.
  std::ifstream old(path, std::ios::binary);
  std::stringstream had;
  had << old.rdbuf();
  if (old && had.str() == body) return;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << body;
  if (!out) Fail(path, "cannot be written");
}

std::string Header(const std::vector<Catalogue>& cats) {
  std::string h =
      "// Written by kobanza-texts from texts/*.po: the names of the game's texts and its "
      "languages.\n#pragma once\n\nenum Language {\n";
  for (const Catalogue& cat : cats) h += "  Language" + Capitalised(cat.code) + ",\n";
  h += "  LanguageCount\n};\n\nenum TextId {\n";
  for (const Entry& e : cats[0].entries) {
    if (!e.comment.empty()) h += "  // " + e.comment + "\n";
    h += "  Text" + e.name + ",\n";
  }
  h += "  TextCount\n};\n\n// Each language's code, as its catalogue is named: \"ja\".\n"
       "extern const char* const kLanguageCodes[LanguageCount];\n\n"
       "// The conversions each text takes, in order (\"ds\": %d, then %s), the same in every\n"
       "// catalogue; texts/text_format.h checks each call's arguments against them.\n"
       "inline constexpr const char* kTextConversions[TextCount] = {\n";
  for (const Entry& e : cats[0].entries) h += "    " + Literal(Conversions(e.text)) + ",\n";
  h += "};\n";
  return h;
}

std::string Table(const std::vector<Catalogue>& cats, const std::string& array) {
  std::string s =
      "// Written by kobanza-texts from texts/*.po.\n#include \"texts/text_ids.h\"\n\n"
      "extern const char* const " +
      array +
      "[LanguageCount][TextCount];\n"
      "const char* const " +
      array + "[LanguageCount][TextCount] = {\n";
  for (const Catalogue& cat : cats) {
    s += "    {\n";
    for (const Entry& want : cats[0].entries) {
      s += "        " + Literal(Find(cat, want.name).text) + ",  // " + want.name + "\n";
    }
    s += "    },\n";
  }
  return s + "};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kobanza-texts OUT_DIR FIRST.po [MORE.po ...]\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::vector<Catalogue> cats;
  for (int i = 2; i < argc; ++i) {
    cats.push_back(Read(argv[i]));
    for (std::size_t k = 0; k + 1 < cats.size(); ++k) {
      if (cats[k].code == cats.back().code) Fail(argv[i], "its language is given twice");
    }
  }
  Check(cats);
  std::string codes =
      "// Written by kobanza-texts from texts/*.po.\n#include \"texts/text_ids.h\"\n\n"
      "const char* const kLanguageCodes[LanguageCount] = {";
  for (const Catalogue& cat : cats) codes += Literal(cat.code) + ", ";
  codes += "};\n";
  Write(dir + "/text_ids.h", Header(cats));
  Write(dir + "/texts_cp932.cpp", Table(cats, "kTextsCp932"));
  Write(dir + "/texts_utf8.cpp", Table(cats, "kTextsUtf8") + "\n" +
                                     codes.substr(codes.find("const char* const kLanguageCodes")));
  return 0;
}
