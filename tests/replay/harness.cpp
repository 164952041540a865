// The replay test harness: temporary run directories, the driver run, dumps and pictures.
#include "tests/replay/harness.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/raster/bmp_decode.h"
#include "platform/raster/bmp_encode.h"
#include "tests/support/spawn.h"

namespace replay_test {
namespace fs = std::filesystem;

// Runs the replay driver on a script and turns what it leaves behind into values a test can
// compare. A Script gathers numbered lines; RunDir writes them to a file, starts the driver on its
// run folder and waits for it, and the dumps, logs and pictures are then read from that folder.
// The script and the captured output lie one level above, in the root folder, named by the tag
// that Start and Finish must share. Sheets, ranking and other inputs have to be written before the
// driver starts. Most helpers report trouble as a non-fatal test failure and still return a value,
// so callers go on with an empty or partial result.
int Script::Add(const std::string& line) {
  lines_.push_back(line);
  return static_cast<int>(lines_.size());
}

int Script::Dump(const std::string& name) { return Add("dump " + name + ".json"); }
int Script::DrawLog(const std::string& name) { return Add("drawlog " + name + ".log"); }

std::string Script::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  return text;
}

std::string Script::Where(int line) const {
  // Numbers count from 1, so line N is lines_[N - 1]; a number out of range is quoted without a
  // text instead of indexing past the end.
  if (line < 1 || line > static_cast<int>(lines_.size()))
    return "script line " + std::to_string(line);
  return "script line " + std::to_string(line) + ": " + lines_[line - 1];
}

// A last line without a newline still counts, and empty output gives no lines.
std::vector<std::string> RunResult::OutLines() const {
  std::vector<std::string> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

namespace {

// A small reader for the driver's own JSON: objects, arrays, strings, integers.
class JsonReader {
 public:
  explicit JsonReader(const std::string& text) : text_(text) {}

  // The root value has the empty key. Anything but white space after it is an error, and fields
  // read before an error stay in out.
  bool Read(Json& out) {
    if (!Value("", out)) return false;
    Space();
    return pos_ == text_.size();
  }

 private:
  void Space() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  // Consumes the character only when it matches, so callers can use it to probe for an optional
  // comma or closing bracket; leading white space is skipped either way.
  bool Eat(char c) {
    Space();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // The root's empty prefix adds no dot, so nesting gives "ranking", then "ranking.0", then
  // "ranking.0.dateText".
  static std::string Join(const std::string& prefix, const std::string& key) {
    return prefix.empty() ? key : prefix + "." + key;
  }
  // Appends the unescaped text to out, so the caller passes an empty string.
  bool String(std::string& out) {
    if (!Eat('"')) return false;
    while (pos_ < text_.size() && text_[pos_] != '"') {
      char c = text_[pos_++];
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) return false;
      char e = text_[pos_++];
      if (e == 'u') {
        // Four digits must remain before the substr, or a cut-off escape would be read as a
        // shorter number.
        if (pos_ + 4 > text_.size()) return false;
        unsigned code = static_cast<unsigned>(std::stoul(text_.substr(pos_, 4), nullptr, 16));
        pos_ += 4;
        if (code >= 0x80) return false;  // the driver escapes only control characters
        out += static_cast<char>(code);
      } else if (e == '"' || e == '\\' || e == '/') {
        out += e;
      } else {
        return false;
      }
    }
    // The loop ends at the closing quote or at the end of the text; in the second case this fails,
    // which reports an unterminated string.
    return Eat('"');
  }
  // Walks the value recursively and stores only strings and numbers, each under its full dotted
  // key; objects and arrays just lengthen the key.
  bool Value(const std::string& key, Json& out) {
    Space();
    if (pos_ >= text_.size()) return false;
    char c = text_[pos_];
    if (c == '{') {
      ++pos_;
      // An empty object or array leaves no field at all, so in the flat map it looks the same as a
      // missing one.
      if (Eat('}')) return true;
      do {
        std::string name;
        if (!String(name) || !Eat(':') || !Value(Join(key, name), out)) return false;
      } while (Eat(','));
      // After a comma the loop demands another member, so a trailing comma is an error.
      return Eat('}');
    }
    if (c == '[') {
      ++pos_;
      if (Eat(']')) return true;
      int index = 0;
      do {
        // The position serves as the key: the fourth element of "board" becomes "board.3".
        if (!Value(Join(key, std::to_string(index++)), out)) return false;
      } while (Eat(','));
      return Eat(']');
    }
    if (c == '"') {
      std::string text;
      if (!String(text)) return false;
      // A repeated key overwrites the earlier value.
      out[key] = text;
      return true;
    }
    // Numbers stay text, exactly as written. Words such as true or null fail here because no digit
    // is found, and a fraction fails in the caller, which meets the point where it wants a comma
    // or bracket.
    std::size_t start = pos_;
    if (text_[pos_] == '-') ++pos_;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    if (pos_ == start) return false;
    out[key] = text_.substr(start, pos_ - start);
    return true;
  }

  // A reference, not a copy: the text must outlive the reader.
  const std::string& text_;
  std::size_t pos_ = 0;
};

// A file that cannot be opened reads as empty, which Dump and ReadBmp24 rely on to notice it.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lowest byte first: 500 (0x1F4) in 4 bytes becomes F4 01 00 00.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 24-bit bottom-up BMP of a picture, as the game's own writer makes it.
std::string EncodeBmp(const Picture& picture) {
  const std::vector<std::uint8_t> bytes =
      raster::EncodeBmp24(picture.width, picture.height, picture.pixels.data());
  return std::string(bytes.begin(), bytes.end());
}

Picture Solid(int width, int height, std::uint32_t colour) {
  return Picture{width, height,
                 std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)};
}

// Does not clip: the rectangle must lie inside the picture, or the writes leave the pixel vector.
void Fill(Picture& picture, int x, int y, int width, int height, std::uint32_t colour) {
  for (int j = y; j < y + height; ++j) {
    for (int i = x; i < x + width; ++i)
      picture.pixels[static_cast<std::size_t>(j) * picture.width + i] = colour;
  }
}

// The cursor: image black with a 4-pixel red edge, mask white with that edge black.
Picture CursorSheet() {
  // Two 80-pixel halves side by side, image left and mask right, so the mask's inner square starts
  // at 80 + 4 = 84. Its edge is black because the sheet starts out black.
  Picture sheet = Solid(160, 80, 0x000000);
  Fill(sheet, 0, 0, 80, 80, kFixtureCursorEdge);
  Fill(sheet, 4, 4, 72, 72, 0x000000);
  Fill(sheet, 84, 4, 72, 72, 0xFFFFFF);
  return sheet;
}

Picture TileSheet() {
  Picture sheet = Solid(16 * 80, 80, 0);
  // Tile t covers x from 80 * t to 80 * t + 79.
  for (int t = 0; t < 16; ++t) Fill(sheet, 80 * t, 0, 80, 80, FixtureTileColour(t));
  return sheet;
}

}  // namespace

std::uint32_t FixtureTileColour(int tile) {
  // Only the red byte varies, from 0x20 for tile 0 to 0xD4 for tile 15, so it stays within its
  // byte and a pixel's colour tells which tile it came from.
  return (static_cast<std::uint32_t>(0x20 + 12 * tile) << 16) | 0x0080FF;
}

Json ParseFlatJson(const std::string& text) {
  Json out;
  JsonReader reader(text);
  // The failure is not fatal; the caller gets the fields read up to the error.
  if (!reader.Read(out)) ADD_FAILURE() << "not the driver's JSON: " << text;
  return out;
}

// Decoded by the game's own reader, once the header says 24 bits without compression.
bool ReadBmp24(const std::string& path, Picture& out) {
  // An unreadable file is empty here and fails the size test below.
  const std::string bytes = ReadWhole(path);
  auto field = [&](std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
      value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  // The size test must come first, since field indexes the bytes unchecked. Offset 28 holds the
  // bits per pixel and offset 30 the compression, 0 for none. On failure out is left as it was.
  if (bytes.size() < 54 || field(28, 2) != 24 || field(30, 4) != 0) return false;
  raster::DecodedImage image;
  if (!raster::DecodeBmp(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &image))
    return false;
  out.width = image.width;
  out.height = image.height;
  out.pixels = std::move(image.pixels);
  return true;
}

RunDir::RunDir() {
  std::string base = (fs::temp_directory_path() / "kobanza-replay-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable buffer with its own terminating
  // zero.
  std::vector<char> name(base.begin(), base.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
  root_ = name.data();
  path_ = root_ + "/run";
  fs::create_directories(path_);
  // The solver's tables, as the build puts them beside the game.
  fs::create_symlink(KOBANZA_PATTERNS_FILE, path_ + "/patterns.dat");
}

// A failed test keeps its files (script, output, dumps, logs, shots) for a look.
RunDir::~RunDir() {
  if (::testing::Test::HasFailure()) {
    std::fprintf(stderr, "kept the run directory %s\n", root_.c_str());
    return;
  }
  // The error code overload keeps a failed removal from throwing out of the destructor. The link
  // to the tables is removed as a link; its target stays.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void RunDir::WriteFixtureSheets() {
  fs::create_directories(path_ + "/bitmap");
  Picture glyphs = Solid(120, 123, 0x303030);
  Fill(glyphs, 0, 8, 120, 14, 0xFFFFFF);  // digit masks: white, with a black 4x4 spot each
  // The second row holds the same ten 12 by 14 cells, 14 pixels lower, in black with a yellow
  // spot. The spots line up: those of digit 3 start at x 40, y 13 in the mask row and y 27 below
  // it.
  Fill(glyphs, 0, 22, 120, 14, 0x000000);
  for (int d = 0; d < 10; ++d) {
    Fill(glyphs, 12 * d + 4, 8 + 5, 4, 4, 0x000000);
    Fill(glyphs, 12 * d + 4, 22 + 5, 4, 4, 0xFFFF00);
  }
  const std::pair<const char*, Picture> sheets[] = {
      {"background.bmp", Solid(678, 416, kFixtureBackground)},
      {"waku.bmp", Solid(336, 336, kFixtureFrame)},
      {"number.bmp", TileSheet()},
      {"mark.bmp", CursorSheet()},
      {"tip.bmp", glyphs},
      {"piece.bmp", Solid(320, 320, kFixturePicture)},
      {"clear.bmp", Solid(200, 80, 0x808000)},
      {"tobbles.bmp", Solid(48, 384, 0x800080)},
      {"quends.bmp", Solid(48, 96, 0x008080)},
      {"bitmap.bmp", Solid(160, 60, 0x606000)},
  };
  for (const auto& [file, picture] : sheets)
    WriteBytes(std::string("bitmap/") + file, EncodeBmp(picture));
}

bool RunDir::CopyArtwork() {
  if (!fs::is_directory(KOBANZA_ART_DIR)) return false;
  // Copying throws when a file of the same name is already there, so a directory takes either
  // these sheets or the fixture ones, not both.
  fs::copy(KOBANZA_ART_DIR, path_ + "/bitmap", fs::copy_options::recursive);
  return true;
}

void RunDir::WriteBytes(const std::string& name, const std::string& bytes) {
  // Replaces an existing file but creates no folder, hence the create_directories before the
  // sheets. Opening follows links, so "patterns.dat" must be removed before it is written, or the
  // build's own tables would be overwritten.
  std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RunDir::ReadBytes(const std::string& name) const { return ReadWhole(File(name)); }

bool RunDir::Exists(const std::string& name) const { return fs::exists(File(name)); }

pid_t RunDir::Start(const Script& script, const std::string& tag,
                    const std::vector<std::string>& wrapper,
                    const std::vector<std::string>& environment) {
  const std::string scriptPath = root_ + "/script" + tag + ".txt";
  {
    // The inner block closes the stream, so the script is complete on disk before the driver
    // starts.
    std::ofstream out(scriptPath, std::ios::binary | std::ios::trunc);
    out << script.Text();
  }
  // With a wrapper, argv[0] is the wrapper's program and the driver's command line follows as its
  // arguments.
  std::vector<std::string> argv = wrapper;
  for (const char* word : {KOBANZA_REPLAY_BIN, "--dir"}) argv.push_back(word);
  argv.push_back(path_);
  if (!player_.empty()) {
    argv.push_back("--player");
    argv.push_back(player_);
  }
  argv.push_back(scriptPath);
  // Drivers running side by side in one directory need different tags, or they would share these
  // files.
  const pid_t pid = support::Spawn(argv, root_ + "/stdout" + tag + ".txt",
                                   root_ + "/stderr" + tag + ".txt", environment);
  if (pid < 0) ADD_FAILURE() << "cannot start " << argv[0];
  return pid;
}

RunResult RunDir::Finish(pid_t pid, const std::string& tag, int timeoutSeconds) {
  RunResult result{-1, "", "", 0};
  // Start has already reported a failed spawn. Waiting on 0 or a negative number would mean a
  // whole group of children, so the result stays at exit code -1.
  if (pid <= 0) return result;
  int status = 0;
  rusage usage{};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  // WNOHANG returns 0 while the driver still runs, which lets the loop watch the deadline; wait4
  // also hands over this one child's resource usage.
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the driver ran past " << timeoutSeconds << " s and was killed";
      kill(pid, SIGKILL);
      // Blocks until the killed driver is reaped, so status and usage are filled in and no zombie
      // remains.
      wait4(pid, &status, 0, &usage);
      break;
    }
    usleep(1000);
  }
  result.exitCode = support::ExitCode(status);
  result.peakKb = usage.ru_maxrss;
  result.out = ReadWhole(root_ + "/stdout" + tag + ".txt");
  result.err = ReadWhole(root_ + "/stderr" + tag + ".txt");
  return result;
}

RunResult RunDir::Run(const Script& script, int timeoutSeconds) {
  // The empty tag means a second run replaces the script and output of the first, while files in
  // the run folder carry over to it.
  return Finish(Start(script), "", timeoutSeconds);
}

RunResult RunDir::Run(const Script& script, const std::vector<std::string>& environment,
                      int timeoutSeconds) {
  return Finish(Start(script, "", {}, environment), "", timeoutSeconds);
}

Json RunDir::Dump(const std::string& name) const {
  std::string text = ReadWhole(File(name + ".json"));
  // A missing dump and an empty one are treated alike. The caller gets an empty map, on which at()
  // throws.
  if (text.empty()) {
    ADD_FAILURE() << "no dump " << name << ".json";
    return {};
  }
  return ParseFlatJson(text);
}

std::vector<std::string> RunDir::Lines(const std::string& name) const {
  std::vector<std::string> lines;
  // A missing file gives no lines and no failure, so a caller who needs the log must check for
  // that.
  std::ifstream in(File(name));
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string RankFileBytes(const std::vector<Place>& places) {
  std::string bytes;
  for (const Place& place : places) {
    // Each place takes 24 bytes: a 20-byte date field, cut to 19 characters so that a zero always
    // ends it, then the seconds. "a" becomes one letter and 19 zeros.
    std::string date = place.dateText.substr(0, 19);
    date.resize(20, '\0');
    bytes += date;
    PutLe(bytes, place.seconds, 4);
  }
  // Five places fill the 120 bytes exactly; fewer are padded with zeros and more are cut off.
  bytes.resize(120, '\0');
  return bytes;
}

void ExpectFields(const Json& dump, const std::map<std::string, std::string>& expected,
                  const std::string& where) {
  // Goes on after a mismatch, so one run shows all differences. Values compare as text, and dump
  // fields not listed in expected are ignored.
  for (const auto& [key, value] : expected) {
    auto found = dump.find(key);
    if (found == dump.end()) {
      ADD_FAILURE() << where << ": the dump has no field " << key;
    } else if (found->second != value) {
      ADD_FAILURE() << where << ": " << key << " is " << found->second << ", expected " << value;
    }
  }
}

std::vector<DrawnText> DrawnTexts(const std::vector<std::string>& log) {
  std::vector<DrawnText> texts;
  for (const std::string& line : log) {
    if (line.rfind("text ", 0) != 0) continue;
    std::istringstream in(line);
    std::string word, target;
    DrawnText drawn{0, 0, ""};
    in >> word >> target >> drawn.x >> drawn.y;
    std::size_t at = 0;
    // The text starts after the fourth space. Cutting the line there keeps inner spaces that >>
    // would drop: "text back 10 20 a b" gives "a b".
    for (int i = 0; i < 4 && at != std::string::npos; ++i) at = line.find(' ', at + 1);
    drawn.text = at == std::string::npos ? "" : line.substr(at + 1);
    texts.push_back(drawn);
  }
  return texts;
}

std::vector<BoxShown> BoxesShown(const RunResult& result) {
  std::vector<BoxShown> boxes;
  for (const std::string& line : result.OutLines()) {
    if (line.rfind("box ", 0) != 0) continue;
    const std::size_t bar = line.find(" | ");
    if (bar == std::string::npos) {
      ADD_FAILURE() << "a box line without its text: " << line;
      continue;
    }
    // The first bar ends the caption, so a later one belongs to the text: "box Quit | Sure?" gives
    // "Quit" and "Sure?".
    boxes.push_back(BoxShown{line.substr(4, bar - 4), line.substr(bar + 3)});
  }
  return boxes;
}

}  // namespace replay_test
