// Parsing of replay scripts: one command a line, '#' starts a comment.
#include "platform/script/script_parse.h"

#include <sstream>

#include "platform/platform.h"
#include "platform/script/script_calendar.h"

namespace script {
namespace {

struct KeyName {
  int code;
  const char* name;
};

#define KOBANZA_SCRIPT_KEY(name, code, scriptName, sdl) {code, scriptName},
// The table is built from KOBANZA_KEYS, so a key added to that list is accepted in scripts without
// a change here.
constexpr KeyName kKeyNames[] = {KOBANZA_KEYS(KOBANZA_SCRIPT_KEY)};
#undef KOBANZA_SCRIPT_KEY

std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

std::string Trim(const std::string& text) {
  const char* space = " \t\r\n\v\f";
  std::size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  std::size_t last = text.find_last_not_of(space);
  return text.substr(first, last - first + 1);
}

// Strict unsigned decimal: digits only, at most 2^32 - 1.
std::uint32_t ParseNumber(const std::string& word, int line, const char* what) {
  // Ten digits is the length of 4294967295, and ten nines fit easily in 64 bits, so the sum below
  // cannot overflow. Leading zeros count towards the length.
  if (word.empty() || word.size() > 10)
    throw ScriptError(line, std::string("bad ") + what + " '" + word + "'");
  std::uint64_t value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') throw ScriptError(line, std::string("bad ") + what + " '" + word + "'");
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // Catches the ten-digit values above the limit, such as 4294967296.
  if (value > 0xFFFFFFFFull) throw ScriptError(line, std::string(what) + " out of range: " + word);
  return static_cast<std::uint32_t>(value);
}

int ParseKey(const std::string& word, int line) {
  // Refused by name before the table is searched, so the error can point to the right command.
  if (word == "escape") throw ScriptError(line, "escape is a key message: use the escape command");
  for (const KeyName& key : kKeyNames) {
    if (word == key.name) return key.code;
  }
  throw ScriptError(line, "unknown key '" + word + "' (keys: up down left right a s d)");
}

void ExpectCount(const std::vector<std::string>& words, std::size_t count, int line,
                 const char* usage) {
  // The count includes the command word itself: "click X Y" is 3.
  if (words.size() != count) throw ScriptError(line, std::string("usage: ") + usage);
}

Command ParseAnswer(const std::vector<std::string>& words, Command command) {
  if (words.size() < 2 || words.size() > 3) {
    throw ScriptError(command.line, "usage: answer yes|no|ok [MS]");
  }
  if (words[1] == "yes") {
    command.answer = plat::IDYES;
  } else if (words[1] == "no") {
    command.answer = plat::IDNO;
  } else if (words[1] == "ok") {
    command.answer = plat::IDOK;
  } else {
    throw ScriptError(command.line, "answer must be yes, no or ok, not '" + words[1] + "'");
  }
  // Without a delay, value stays as ParseLine initialised it.
  if (words.size() == 3) command.value = ParseNumber(words[2], command.line, "answer delay");
  return command;
}

Command ParseJoystick(const std::vector<std::string>& words, Command command) {
  // For "none" the command goes back as it came, with joystickPresent not set here.
  if (words.size() == 2 && words[1] == "none") return command;
  if (words.size() != 4)
    throw ScriptError(command.line, "usage: joystick none | joystick X Y BUTTONS");
  command.joystickPresent = true;
  command.joystick[0] = ParseNumber(words[1], command.line, "joystick x");
  command.joystick[1] = ParseNumber(words[2], command.line, "joystick y");
  command.joystick[2] = ParseNumber(words[3], command.line, "joystick buttons");
  return command;
}

// Client coordinates as a mouse message carries them: 16 bits, signed.
Command ParseClick(const std::vector<std::string>& words, Command command) {
  ExpectCount(words, 3, command.line, "click X Y");
  for (int i = 0; i < 2; ++i) {
    const std::string& word = words[i + 1];
    // The sign is taken off because ParseNumber accepts digits only. A lone "-" leaves an empty
    // word and "--5" leaves "-5", and both are refused there.
    const bool negative = !word.empty() && word[0] == '-';
    const std::uint32_t size =
        ParseNumber(negative ? word.substr(1) : word, command.line, i == 0 ? "click x" : "click y");
    // The negative side reaches one further, as in 16-bit two's complement: -32768 passes and
    // 32768 does not.
    if (size > (negative ? 32768u : 32767u))
      throw ScriptError(command.line, "click coordinate out of range: " + word);
    // The conversion to int comes before the minus; negating the unsigned value would wrap.
    command.point[i] = negative ? -static_cast<int>(size) : static_cast<int>(size);
  }
  return command;
}

Command ParseDate(const std::vector<std::string>& words, Command command) {
  const char* usage = "usage: date YYYY-MM-DD HH:MM:SS";
  if (words.size() != 3) throw ScriptError(command.line, usage);
  if (!ParseCalendar(words[1], words[2], &command.calendar)) {
    throw ScriptError(command.line, "bad date '" + words[1] + " " + words[2] + "' (" + usage + ")");
  }
  return command;
}

// The word after the command is taken whole as the path, so paths may hold spaces.
Command ParsePath(const std::string& body, const std::string& name, Command command) {
  // The name is the first word of the body, so the first match is the command itself even if the
  // path repeats it. "shot  my shot.bmp " gives "my shot.bmp": outer spaces go, inner ones stay. A
  // path cannot hold '#', since ReadCommand has already cut the line there.
  command.path = Trim(body.substr(body.find(name) + name.size()));
  if (command.path.empty()) throw ScriptError(command.line, "usage: " + name + " PATH");
  return command;
}

Command ParseLine(const std::string& body, const std::vector<std::string>& words, int line) {
  Command command{};
  command.line = line;
  const std::string& name = words[0];
  // Both helpers fill the one command above through the reference capture and return a copy of it;
  // a wrong word count throws before the kind is set.
  auto simple = [&](CommandKind kind) {
    ExpectCount(words, 1, line, name.c_str());
    command.kind = kind;
    return command;
  };
  auto number = [&](CommandKind kind, const char* what) {
    ExpectCount(words, 2, line, (name + " " + what).c_str());
    command.kind = kind;
    command.value = ParseNumber(words[1], line, what);
    return command;
  };
  if (name == "start") return number(CommandKind::Start, "MS");
  if (name == "idle") return number(CommandKind::Idle, "MS");
  if (name == "frames") return number(CommandKind::Frames, "N");
  if (name == "activate") return simple(CommandKind::Activate);
  if (name == "deactivate") return simple(CommandKind::Deactivate);
  if (name == "escape") return simple(CommandKind::Escape);
  if (name == "close") return simple(CommandKind::Close);
  if (name == "click") {
    command.kind = CommandKind::Click;
    return ParseClick(words, command);
  }
  if (name == "show") {
    if (words.size() != 2 || words[1] != "noactivate")
      throw ScriptError(line, "usage: show noactivate");
    command.kind = CommandKind::ShowNoActivate;
    return command;
  }
  if (name == "lang") {
    // Only the form is checked: any word of lowercase ASCII letters passes. The code travels in
    // path, from where CheckScript copies it to the header.
    if (words.size() != 2 ||
        words[1].find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
      throw ScriptError(line, "usage: lang CODE (ja, en)");
    }
    command.kind = CommandKind::Lang;
    command.path = words[1];
    return command;
  }
  if (name == "down" || name == "up") {
    if (words.size() < 2) throw ScriptError(line, "usage: " + name + " KEY...");
    command.kind = name == "down" ? CommandKind::Down : CommandKind::Up;
    // Keys keep the order of the line, and a repeated key is stored twice. One unknown key refuses
    // the whole line.
    for (std::size_t i = 1; i < words.size(); ++i) command.keys.push_back(ParseKey(words[i], line));
    return command;
  }
  if (name == "answer") {
    command.kind = CommandKind::Answer;
    return ParseAnswer(words, command);
  }
  if (name == "joystick") {
    command.kind = CommandKind::Joystick;
    return ParseJoystick(words, command);
  }
  if (name == "date") {
    command.kind = CommandKind::Date;
    return ParseDate(words, command);
  }
  if (name == "dump")
    command.kind = CommandKind::Dump;
  else if (name == "shot")
    command.kind = CommandKind::Shot;
  else if (name == "drawlog")
    command.kind = CommandKind::DrawLog;
  else
    throw ScriptError(line, "unknown command '" + name + "'");
  // Reached only by the three path commands, as an unknown name has thrown by now.
  return ParsePath(body, name, command);
}

// Reads one line without its end; false at the end of the stream.
bool ReadLine(std::FILE* in, int line, std::string* out) {
  out->clear();
  int c = std::getc(in);
  // The end of the stream counts only before the first byte, so a last line without a newline is
  // still returned. A '\r' before the newline stays in the text and is dropped later as white
  // space.
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::getc(in)) {
    if (c == '\0') throw ScriptError(line, "the script holds a zero byte");
    // Tested before the byte is added, so a line of exactly kMaxLineLength bytes is accepted.
    if (out->size() == kMaxLineLength) {
      throw ScriptError(line, "line longer than " + std::to_string(kMaxLineLength) + " bytes");
    }
    out->push_back(static_cast<char>(c));
  }
  if (std::ferror(in)) throw ScriptError(line, "cannot read the script");
  return true;
}

}  // namespace

// The caller starts line at 0 with the stream at its beginning and passes the same counter to each
// call. Blank and comment lines are counted as well, so the number matches the file. False means
// the end of the stream; errors are thrown as ScriptError.
bool ReadCommand(std::FILE* in, int* line, Command* out) {
  std::string raw;
  // The counter moves only after the line has been read, so the number of the line in progress is
  // passed as one more.
  while (ReadLine(in, *line + 1, &raw)) {
    ++*line;
    // Without a '#', find gives npos and substr takes the whole line.
    std::string body = raw.substr(0, raw.find('#'));
    std::vector<std::string> words = SplitWords(body);
    if (words.empty()) continue;
    *out = ParseLine(body, words, *line);
    return true;
  }
  return false;
}

// start only as the very first command; show and lang only among the leading start/show/lang
// lines, each once.
ScriptHeader CheckScript(std::FILE* in) {
  ScriptHeader header;
  bool startSeen = false;
  bool showSeen = false;
  bool langSeen = false;
  bool bodySeen = false;
  int line = 0;
  Command command;
  // Parsing every command to the end brings out syntax errors anywhere in the script, not just in
  // the header. The stream is left at its end, so a caller that wants the commands must rewind it.
  while (ReadCommand(in, &line, &command)) {
    if (command.kind == CommandKind::Start) {
      // Comments and blank lines may come before start, as ReadCommand skips them, but any command
      // may not: "lang en" followed by "start 5" is refused.
      if (startSeen || showSeen || langSeen || bodySeen)
        throw ScriptError(command.line, "start must be the first line");
      startSeen = true;
      header.startMs = command.value;
    } else if (command.kind == CommandKind::ShowNoActivate) {
      // langSeen is not tested here, nor showSeen for lang, so the two may come in either order.
      if (showSeen || bodySeen)
        throw ScriptError(command.line, "show must come among the first lines");
      showSeen = true;
      header.noActivate = true;
    } else if (command.kind == CommandKind::Lang) {
      if (langSeen || bodySeen)
        throw ScriptError(command.line, "lang must come among the first lines");
      langSeen = true;
      header.language = command.path;
      header.languageLine = command.line;
    } else {
      bodySeen = true;
      // One drawlog anywhere sets the flag for good, so the caller knows before the run whether
      // the script asks for a log.
      header.drawLog |= command.kind == CommandKind::DrawLog;
    }
  }
  return header;
}

// The result holds the start, show and lang commands too, in script order.
std::vector<Command> ParseScript(const std::string& text) {
  std::vector<Command> commands;
  // fmemopen may refuse a size of 0, so an empty script is answered here with no commands.
  if (text.empty()) return commands;
  // The stream reads the string's own bytes, and mode "rb" never writes to them, which is what
  // makes the const_cast acceptable.
  std::FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  if (in == nullptr) throw ScriptError(0, "cannot read the script");
  try {
    CheckScript(in);
    // CheckScript has read to the end; without this the loop below would find no commands. The
    // line count starts again at 0 with it.
    std::rewind(in);
    int line = 0;
    Command command;
    while (ReadCommand(in, &line, &command)) commands.push_back(command);
  } catch (...) {
    // The stream has no owner that would close it during unwinding, so it is closed here before
    // the error goes on to the caller.
    std::fclose(in);
    throw;
  }
  std::fclose(in);
  return commands;
}

}  // namespace script
